// The syntax files for other editors, loaded by those editors' own engines:
// each must colour the same words the way the language core does.

#include "tests/install/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <vector>

namespace {

struct Word {
    const char *text;
    const char *category;  // section, command, attribute, constant, label, directive, control, number, comment or normal
};

// One line per entry, the words separated by one space.
const std::vector<std::vector<Word>> kLines = {
    {{"/*", "comment"}, {"mapsmith:", "comment"}, {"/*", "comment"}, {"nested", "comment"}, {"*/", "comment"}, {"create_land", "comment"}, {"*/", "comment"}, {"create_land", "command"}},
    {{"<LAND_GENERATION>", "section"}, {"#const", "directive"}, {"X", "normal"}, {"5", "number"}},
    {{"create_land", "command"}, {"{", "control"}, {"terrain_type", "attribute"}, {"GRASS", "constant"}, {"land_percent", "attribute"}, {"rnd(1,5)", "number"}, {"}", "control"}},
    {{"if", "control"}, {"TINY_MAP", "label"}, {"/*glued", "normal"}, {"create_land", "command"}, {"x*/", "normal"}, {"-7", "number"}, {"2.5", "number"}, {"GRASSY", "normal"}, {"xcreate_land", "normal"}},
    {{"/*", "comment"}, {"two", "comment"}},
    {{"lines", "comment"}, {"*/", "comment"}, {"endif", "control"}},
};

struct Place {
    int line;  // from 0
    int column;  // from 0, in bytes (the sample is ASCII)
    QString category;
};

QString Sample()
{
    QString text;
    for (const std::vector<Word> &line : kLines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            text += (i ? " " : "") + QString::fromLatin1(line[i].text);
        text += '\n';
    }
    return text;
}

std::vector<Place> Expected()
{
    std::vector<Place> places;
    for (std::size_t l = 0; l < kLines.size(); ++l) {
        int column = 0;
        for (const Word &word : kLines[l]) {
            places.push_back({static_cast<int>(l), column, QString::fromLatin1(word.category)});
            column += static_cast<int>(qstrlen(word.text)) + 1;
        }
    }
    return places;
}

QString Generated(const QString &relative)
{
    return QString(MAPSMITH_SYNTAX_DIR) + '/' + relative;
}

class SyntaxFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QFile sample(Path("sample.rms"));
        ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
        sample.write(Sample().toLatin1());
    }
    QString Path(const QString &name) const { return m_folder.path() + '/' + name; }

    // Compares what a tool found, one "LINE COLUMN CATEGORY" a line, with
    // the expected categories of each word.
    static void ExpectCategories(const QString &found)
    {
        QStringList lines = found.split('\n', Qt::SkipEmptyParts);
        QStringList expected;
        for (const Place &place : Expected())
            expected << QString("%1 %2 %3").arg(place.line).arg(place.column).arg(place.category);
        EXPECT_EQ(lines, expected);
    }

    QTemporaryDir m_folder;
};

// KDE's engine, through its command-line highlighter: the format of each
// word is traced by name.
TEST_F(SyntaxFiles, KdeSyntaxHighlightingColoursEachWord)
{
    const QString tool = FindTool("kate-syntax-highlighter");
    if (tool.isEmpty())
        GTEST_SKIP() << "kate-syntax-highlighter (libkf5syntaxhighlighting-tools) is not installed";
    const QString definitions = Path("data/org.kde.syntax-highlighting/syntax");
    ASSERT_TRUE(QDir().mkpath(definitions));
    ASSERT_TRUE(QFile::copy(Generated("rms.xml"), definitions + "/rms.xml"));
    const ToolResult list = RunTool(tool, {"--list"}, {{"XDG_DATA_HOME", Path("data")}, {"QT_QPA_PLATFORM", "offscreen"}});
    EXPECT_TRUE(list.out.split('\n').contains("RMS")) << list.out.toStdString() << list.err.toStdString();
    const ToolResult run = RunTool(tool, {"--syntax", "RMS", "--output-format", "ansi", "--syntax-trace", "format", Path("sample.rms")},
                                   {{"XDG_DATA_HOME", Path("data")}, {"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    // Each line of the script comes back with lines under it that name the
    // format of each run of text, each name starting at its run's column.
    static const QRegularExpression escapes("\x1b\\[[0-9;]*[mK]");
    static const QRegularExpression name("[A-Za-z]+");
    const QStringList script = Sample().split('\n');
    std::vector<std::map<int, QString>> runs;
    for (QString line : run.out.split('\n')) {
        line.remove(escapes);
        while (line.endsWith(' '))
            line.chop(1);
        if (runs.size() < static_cast<std::size_t>(script.size()) && line == script[static_cast<int>(runs.size())]) {
            runs.emplace_back();
            continue;
        }
        for (QRegularExpressionMatchIterator it = name.globalMatch(line); it.hasNext() && !runs.empty();) {
            const QRegularExpressionMatch m = it.next();
            runs.back()[static_cast<int>(m.capturedStart())] = m.captured().toLower();
        }
    }
    QString found;
    for (const Place &place : Expected()) {
        QString category = "none";
        if (static_cast<std::size_t>(place.line) < runs.size()) {
            const std::map<int, QString> &line = runs[static_cast<std::size_t>(place.line)];
            if (auto covering = line.upper_bound(place.column); covering != line.begin())
                category = std::prev(covering)->second;
        }
        found += QString("%1 %2 %3\n").arg(place.line).arg(place.column).arg(category);
    }
    ExpectCategories(found);
}

// GtkSourceView's engine, loaded from Python with the real library: the
// file passes the schema the engine validates against, is found by its glob
// and marks each word with its context class.
TEST_F(SyntaxFiles, GtkSourceViewColoursEachWord)
{
    const ToolResult probe = RunTool("/usr/bin/python3", {"-c", "import gi; gi.require_version('GtkSource', '4')"});
    if (probe.exitCode != 0)
        GTEST_SKIP() << "GtkSourceView 4 for Python (gir1.2-gtksource-4, python3-gi) is not installed";
    const QString script = R"(
import sys, gi
gi.require_version('GtkSource', '4')
from gi.repository import GtkSource
manager = GtkSource.LanguageManager()
manager.set_search_path([sys.argv[1]] + manager.get_search_path())
language = manager.guess_language(sys.argv[2], None)
if language is None or language.get_id() != 'rms':
    sys.exit('not detected')
buffer = GtkSource.Buffer.new_with_language(language)
buffer.set_text(open(sys.argv[2], encoding='latin-1').read())
buffer.ensure_highlight(buffer.get_start_iter(), buffer.get_end_iter())
for line, column in (tuple(map(int, place.split(','))) for place in sys.argv[3:]):
    where = buffer.get_iter_at_line_offset(line, column)
    classes = [c for c in buffer.get_context_classes_at_iter(where) if c.startswith('rms-') or c == 'comment']
    print(line, column, classes[0][4:] if classes and classes[0] != 'comment' else 'comment' if classes else 'normal')
)";
    const QString languages = Path("language-specs");
    ASSERT_TRUE(QDir().mkpath(languages));
    ASSERT_TRUE(QFile::copy(Generated("rms.lang"), languages + "/rms.lang"));
    QStringList arguments{"-c", script, languages, Path("sample.rms")};
    for (const Place &place : Expected())
        arguments << QString("%1,%2").arg(place.line).arg(place.column);
    const ToolResult run = RunTool("/usr/bin/python3", arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "") << "the engine warned, e.g. that the file breaks its schema";
    ExpectCategories(run.out);
}

// Vim, started without any set-up but the generated files: the file type is
// detected and each word gets its syntax group.
TEST_F(SyntaxFiles, VimColoursEachWord)
{
    const QString vim = FindTool("vim");
    if (vim.isEmpty())
        GTEST_SKIP() << "vim is not installed";
    QString places;
    for (const Place &place : Expected())
        places += QString("[%1,%2],").arg(place.line + 1).arg(place.column + 1);
    QFile probe(Path("probe.vim"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.write(QString(R"(filetype on
syntax on
edit %1
let found = []
for [line, column] in [%2]
  let name = synIDattr(synID(line, column, 1), 'name')
  call add(found, printf('%d %d %s', line - 1, column - 1, name ==# '' ? 'normal' : tolower(name[3:])))
endfor
call writefile([&filetype] + found, '%3')
qall!
)")
                    .arg(Path("sample.rms"), places, Path("found.txt"))
                    .toUtf8());
    probe.close();
    const ToolResult run = RunTool(vim, {"-es", "-N", "-u", "NONE", "-i", "NONE", "--cmd",
                                         "set runtimepath^=" + Generated("vim"), "-S", Path("probe.vim")});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    QFile found(Path("found.txt"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(found.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), "rms");
    ExpectCategories(lines.join('\n'));
}

}  // namespace
