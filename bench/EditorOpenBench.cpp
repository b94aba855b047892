// Opening the largest script into a shown, wrapped script window with
// highlighting, live diagnostics and the outline on (as the editor starts),
// then scripts of 4 and 16 MiB with the limit raised, against a bare baseline measured in
// the same run: a program that reads the file and sets it into a plain
// QScintilla widget with word wrap on, maximized in a QMdiArea (with wrapping
// on, that widget keeps a layout of every line, which is most of its memory
// figure; the edit window keeps only the caret line's). The script
// is a real-looking one: sections, blocks, conditions, random blocks and
// comments, with a few planted faults. Each trial runs in a fresh child
// process, so that memory figures and caches of one trial do not flatter
// the next. With the larger scripts, ours also takes 10,000 keystrokes each
// at a new place (every one a step of its unlimited undo history). The bare
// widget is left out of that row: its keystrokes far from the last are so
// slow in a wrapped text of that size that a run took over ten minutes
// without ending.
//
// "bench_editor_open 1 16" runs only the rows of those sizes (1 is the
// 1,048,575-byte script); no argument runs them all.

#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "framework/ScriptFile.h"

#include "base/CompactHeap.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTrials = 5;
constexpr int kLargeTrials = 3;
constexpr int kKeystrokes = 50;  // in the middle, and as many at the end
constexpr int kHistoryKeystrokes = 10000;
constexpr qint64 kQuietMs = 400;  // no idle work for this long: the screen has settled
constexpr qint64 kGiveUpMs = 20000;

enum class Contender {
    Baseline,
    Ours
};

// Where a profiled trial ends, its windows still open: a heap profiler
// then reports what is live at that point as not freed.
enum class Stage {
    Opened,  // the script shown with its diagnostics
    Typed,  // after the keystrokes and their analysis
    Whole  // after the keystrokes of the undo history too
};

// The script's size, and whether the limit is raised for it (then the undo
// history is measured too).
struct Scenario {
    qsizetype bytes = 0;
    bool raisedLimit = false;
};

struct Figures {
    double firstPageMs = 0;
    double settledMs = 0;
    double diagnosticsMs = 0;  // open to the diagnostics shown (ours only)
    double keystrokeMs = 0;  // median of the keystrokes in the middle
    double keystrokeEndMs = 0;  // median of the keystrokes at the end
    double residentMiB = 0;  // above the same window with an empty text
    double residentEditedMiB = 0;  // the same after the keystrokes and their analysis
    double saveMs = 0;
    double historyMiB = 0;  // growth over the keystrokes that fill the undo history
};

// CR LF lines of a real-looking script, repeated up to exactly the size,
// with a glued comment mark and a misspelt attribute in every hundredth land.
QByteArray MakeScript(qsizetype size)
{
    const QByteArray head = "/* A real-looking script for timing the editor */\r\n"
                            "#const MY_TERRAIN 1\r\n"
                            "#define HAS_WATER\r\n"
                            "<PLAYER_SETUP>\r\n"
                            "random_placement\r\n"
                            "<LAND_GENERATION>\r\n"
                            "base_terrain GRASS\r\n";
    QByteArray script = head;
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> percent(1, 30);
    for (int land = 0; script.size() < size; ++land) {
        QByteArray block = "/* land " + QByteArray::number(land) + ": a patch of forest or water */\r\n"
                                                                   "create_land {\r\n"
                                                                   "  terrain_type "
                           + QByteArray(land % 3 ? "FOREST" : "WATER") + "\r\n"
                                                                         "  land_percent "
                           + QByteArray::number(percent(random)) + "\r\n"
                                                                   "  base_size 8\r\n"
                                                                   "  border_fuzziness 15\r\n"
                                                                   "}\r\n"
                                                                   "if TINY_MAP\r\n"
                                                                   "  create_land { terrain_type MY_TERRAIN land_percent 2 }\r\n"
                                                                   "elseif HAS_WATER\r\n"
                                                                   "  create_land { terrain_type WATER land_percent 3 }\r\n"
                                                                   "endif\r\n"
                                                                   "start_random\r\n"
                                                                   "  percent_chance 50 create_land { terrain_type DIRT land_percent 1 }\r\n"
                                                                   "  percent_chance 50 create_land { terrain_type DESERT land_percent 1 }\r\n"
                                                                   "end_random\r\n";
        if (land % 100 == 99)
            block += "/*glued*/ create_land { land_percentt 5 }\r\n";
        script += block;
    }
    script.truncate(size - 2);
    return script + "\r\n";
}

double ResidentMiB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Counts paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Notes when the editing component last did idle work (wrapping in slices).
class IdleWatcher : public QObject {
public:
    explicit IdleWatcher(const QElapsedTimer &clock)
        : m_clock(clock)
    {
        qApp->installEventFilter(this);
    }
    qint64 lastIdleMs = -1;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && object->parent()
            && qstrcmp(object->parent()->metaObject()->className(), "QsciScintillaQt") == 0)
            lastIdleMs = m_clock.elapsed();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

void ProcessUntil(const std::function<bool()> &done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done() && limit.elapsed() < kGiveUpMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Waits for the analysis's worker to finish after handing its result over:
// it then lets go of the analysis and hands the pages back, and a figure
// taken before that counts them or not as the threads happen to run.
void SettleWorkers()
{
    QThreadPool::globalInstance()->waitForDone();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

EditorOptions OptionsFor(const Scenario &scenario)
{
    EditorOptions options;
    if (scenario.raisedLimit) {
        options.maxBytes = EditorOptions::kLargestMaxBytes;
        options.undoDepth = UndoHistory::Depth::Unlimited;
    }
    return options;
}

QsciScintillaBase *OpenWindow(Contender contender, QMdiArea &area, const QString &path, const Scenario &scenario)
{
    if (contender == Contender::Ours) {
        const EditorOptions options = OptionsFor(scenario);
        ScriptLoadResult loaded = ScriptFile::Load(path, options.maxBytes);
        auto *editor = new ScriptEditor;
        editor->ApplyOptions(options);
        auto *assist = new ScriptAssist(editor);
        assist->Analyzer()->SetOutlineWanted(true);
        editor->SetText(loaded.bytes);
        area.addSubWindow(editor)->showMaximized();
        return editor;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    auto *editor = new QsciScintilla;
    editor->setUtf8(false);
    editor->setWrapMode(QsciScintilla::WrapWord);
    editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    area.addSubWindow(editor)->showMaximized();
    return editor;
}

void Save(Contender contender, QsciScintillaBase *editor, const QString &path)
{
    if (contender == Contender::Ours) {
        ScriptFile::Save(path, static_cast<ScriptEditor *>(editor)->Bytes());
        return;
    }
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(static_cast<const char *>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER)),
               length);
}

// Types at two places in turn, so that every keystroke is a step of its own.
// Each keystroke is followed by the deletions it asked for (a call tip
// shown anew, say), as the event loop does between a person's keystrokes;
// without them 10,000 keystrokes pile up 10,000 call tip windows. The
// loop runs nothing else meanwhile (a repaint after each keystroke far from
// the last would make the row take many minutes), so what the keystrokes
// post (updates, the call tips' window events) stays queued and counts.
double HistoryGrowthMiB(QsciScintillaBase *editor)
{
    const double before = ResidentMiB();
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (int i = 0; i < kHistoryKeystrokes; ++i) {
        const long at = i % 2 ? length / 3 + i / 2 : 2 * length / 3 + i;
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString("x"));
        QApplication::sendEvent(editor, &press);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ResidentMiB() - before;
}

// Ends a profiled trial here, the window and its text still live.
[[noreturn]] void ExitWithFigures(const Figures &f)
{
    std::printf("first page %.2f ms, settled %.2f ms, diagnostics %.2f ms, keystroke %.2f/%.2f ms, resident %.2f MiB, "
                "after typing %.2f MiB, save %.2f ms, history %.2f MiB\n",
                f.firstPageMs, f.settledMs, f.diagnosticsMs, f.keystrokeMs, f.keystrokeEndMs, f.residentMiB,
                f.residentEditedMiB, f.saveMs, f.historyMiB);
    std::fflush(stdout);
    ::_exit(0);
}

Figures RunTrial(Contender contender, const QString &script, const QString &folder, const Scenario &scenario,
                 std::optional<Stage> exitAfter = std::nullopt)
{
    UseCompactHeap();  // as the program does first thing
    int argc = 1;
    char name[] = "bench_editor_open";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QMdiArea area;
    area.resize(1920, 1080);
    area.show();

    // The window with an empty text: the memory baseline.
    QsciScintillaBase *empty = nullptr;
    if (contender == Contender::Ours) {
        auto *emptyEditor = new ScriptEditor;
        new ScriptAssist(emptyEditor);
        empty = emptyEditor;
    } else {
        empty = new QsciScintilla;
    }
    area.addSubWindow(empty)->showMaximized();
    PaintCounter emptyPaints(empty->viewport());
    ProcessUntil([&] { return emptyPaints.paints > 0; });
    QCoreApplication::processEvents();
    const double residentBefore = ResidentMiB();

    Figures figures;
    QElapsedTimer clock;
    IdleWatcher idle(clock);
    clock.start();
    QsciScintillaBase *editor = OpenWindow(contender, area, script, scenario);
    if (ScriptAssist *assist = ScriptAssist::Of(qobject_cast<ScriptEditor *>(editor))) {
        QObject::connect(assist->Analyzer(), &ScriptAnalyzer::analyzed, assist, [&figures, &clock, assist] {
            if (figures.diagnosticsMs == 0 && assist->Analyzer()->IsCurrent())
                figures.diagnosticsMs = clock.nsecsElapsed() / 1e6;
        });
    }
    PaintCounter paints(editor->viewport());
    ProcessUntil([&] { return paints.paints > 0; });
    figures.firstPageMs = clock.nsecsElapsed() / 1e6;
    ProcessUntil([&] { return clock.elapsed() - std::max<qint64>(idle.lastIdleMs, 0) > kQuietMs; });
    figures.settledMs = std::max(figures.firstPageMs, double(idle.lastIdleMs));
    ProcessUntil([&] { return contender == Contender::Baseline || figures.diagnosticsMs > 0; });
    SettleWorkers();
    figures.residentMiB = ResidentMiB() - residentBefore;
    if (exitAfter == Stage::Opened)
        ExitWithFigures(figures);

    // Keystrokes in the middle and at the end: Backspace, then a letter, so
    // that the text stays within the limit for both.
    editor->setFocus();
    const auto typeAt = [&](long position) {
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
        ProcessUntil([&] { return clock.elapsed() - std::max<qint64>(idle.lastIdleMs, 0) > kQuietMs; });
        std::vector<double> keystrokes;
        for (int i = 0; i < kKeystrokes; ++i) {
            const bool backspace = i % 2 == 0;
            QKeyEvent press(QEvent::KeyPress, backspace ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                            backspace ? QString("\b") : QString("x"));
            const int before = paints.paints;
            QElapsedTimer key;
            key.start();
            QApplication::sendEvent(editor, &press);
            ProcessUntil([&] { return paints.paints > before; });
            keystrokes.push_back(key.nsecsElapsed() / 1e6);
        }
        return Median(keystrokes);
    };
    figures.keystrokeMs = typeAt(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2);
    figures.keystrokeEndMs = typeAt(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - 2);
    if (ScriptAssist *assist = ScriptAssist::Of(qobject_cast<ScriptEditor *>(editor)))
        ProcessUntil([assist] { return assist->Analyzer()->IsCurrent(); });
    SettleWorkers();
    figures.residentEditedMiB = ResidentMiB() - residentBefore;
    if (exitAfter == Stage::Typed)
        ExitWithFigures(figures);

    std::vector<double> saves;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer save;
        save.start();
        Save(contender, editor, folder + "/saved.rms");
        saves.push_back(save.nsecsElapsed() / 1e6);
    }
    figures.saveMs = Median(saves);
    if (scenario.raisedLimit && contender == Contender::Ours)
        figures.historyMiB = HistoryGrowthMiB(editor);
    if (exitAfter)
        ExitWithFigures(figures);
    return figures;
}

// Runs one trial in a child process and reads its figures back.
Figures RunInChild(Contender contender, const QString &script, const QString &folder, const Scenario &scenario)
{
    int channel[2];
    if (::pipe(channel) != 0)
        std::exit(2);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        const Figures figures = RunTrial(contender, script, folder, scenario);
        const bool written = ::write(channel[1], &figures, sizeof figures) == sizeof figures;
        ::_exit(written ? 0 : 3);
    }
    ::close(channel[1]);
    Figures figures;
    const bool complete = ::read(channel[0], &figures, sizeof figures) == sizeof figures;
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!complete) {
        std::fprintf(stderr, "a trial failed\n");
        std::exit(1);
    }
    return figures;
}

Figures MedianOf(const std::vector<Figures> &trials)
{
    const auto median = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : trials)
            values.push_back(f.*field);
        return Median(values);
    };
    return {median(&Figures::firstPageMs), median(&Figures::settledMs), median(&Figures::diagnosticsMs),
            median(&Figures::keystrokeMs), median(&Figures::keystrokeEndMs), median(&Figures::residentMiB),
            median(&Figures::residentEditedMiB), median(&Figures::saveMs), median(&Figures::historyMiB)};
}

void Row(const char *what, double base, double mine, const char *goal)
{
    std::printf("%-38s %12.2f %12.2f %8.2f   %s\n", what, base, mine, base > 0 ? mine / base : 0.0, goal);
}

// A figure the baseline has no counterpart of.
void OwnRow(const char *what, double mine, const char *goal)
{
    std::printf("%-38s %12s %12.2f %8s   %s\n", what, "-", mine, "-", goal);
}

// Runs the trials of a scenario, baseline and ours in turn, and returns the
// medians of each.
std::pair<Figures, Figures> Measure(const QTemporaryDir &folder, const Scenario &scenario, int trials)
{
    const QString script = folder.filePath(QStringLiteral("script%1.rms").arg(scenario.bytes));
    {
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly) || file.write(MakeScript(scenario.bytes)) != scenario.bytes)
            std::exit(2);
    }
    std::vector<Figures> baseline;
    std::vector<Figures> ours;
    for (int trial = 0; trial < trials; ++trial) {
        baseline.push_back(RunInChild(Contender::Baseline, script, folder.path(), scenario));
        ours.push_back(RunInChild(Contender::Ours, script, folder.path(), scenario));
    }
    QFile::remove(script);
    return {MedianOf(baseline), MedianOf(ours)};
}

// "bench_editor_open ours|baseline MiB [opened|typed]": one trial in this
// process, for a profiler (heaptrack, perf) to follow, ending after the
// stage named or the whole trial; 1 MiB is the largest script of the usual
// limit, more raises the limit.
int ProfileOneTrial(const QTemporaryDir &folder, const char *contender, const char *mebibytes, const char *stage)
{
    const qsizetype size = std::atoll(mebibytes);
    const Scenario scenario = size > 1 ? Scenario{size * 1024 * 1024, true} : Scenario{ScriptEditor::kMaxBytes, false};
    const QString script = folder.filePath(QStringLiteral("script.rms"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(MakeScript(scenario.bytes)) != scenario.bytes)
        return 2;
    file.close();
    const Contender who = qstrcmp(contender, "baseline") == 0 ? Contender::Baseline : Contender::Ours;
    const Stage exitAfter = qstrcmp(stage, "opened") == 0  ? Stage::Opened
                            : qstrcmp(stage, "typed") == 0 ? Stage::Typed
                                                           : Stage::Whole;
    RunTrial(who, script, folder.path(), scenario, exitAfter);
    return 0;
}

void MeasureUsualLimit(const QTemporaryDir &folder)
{
    const auto [b, o] = Measure(folder, Scenario{ScriptEditor::kMaxBytes, false}, kTrials);
    std::printf("Opening a %lld-byte script in a maximized 1920x1080 window, median of %d trials each\n",
                static_cast<long long>(ScriptEditor::kMaxBytes), kTrials);
    std::printf("%-38s %12s %12s %8s   %s\n", "", "baseline", "Mapsmith", "ratio", "goal");
    Row("first page painted (ms)", b.firstPageMs, o.firstPageMs, "ratio <= 0.35");
    Row("screen settled (ms)", b.settledMs, o.settledMs, "ratio <= 0.8");
    OwnRow("diagnostics shown (ms)", o.diagnosticsMs, "<= 300 ms");
    Row("keystroke in the middle, median (ms)", b.keystrokeMs, o.keystrokeMs, "<= 3 ms");
    Row("keystroke at the end, median (ms)", b.keystrokeEndMs, o.keystrokeEndMs, "<= 3 ms");
    Row("resident memory above empty (MiB)", b.residentMiB, o.residentMiB, "<= 8 MiB");
    Row("the same after typing (MiB)", b.residentEditedMiB, o.residentEditedMiB, "<= 8 MiB");
    Row("added by the 100 keystrokes (MiB)", b.residentEditedMiB - b.residentMiB, o.residentEditedMiB - o.residentMiB,
        "<= 1 MiB");
    Row("save (ms)", b.saveMs, o.saveMs, "ours syncs to disk; the baseline does not");
}

void MeasureRaisedLimit(const QTemporaryDir &folder, qsizetype mebibytes)
{
    const Scenario large{mebibytes * 1024 * 1024, true};
    const auto [lb, lo] = Measure(folder, large, kLargeTrials);
    const double fileMiB = double(large.bytes) / (1024.0 * 1024.0);
    std::printf("\nA %lld MiB script, the limit raised, colours, diagnostics and outline on, median of %d trials each\n",
                static_cast<long long>(mebibytes), kLargeTrials);
    std::printf("%-38s %12s %12s %8s   %s\n", "", "baseline", "Mapsmith", "ratio", "goal");
    Row("first page painted (ms)", lb.firstPageMs, lo.firstPageMs, "ratio <= 0.5");
    Row("screen settled (ms)", lb.settledMs, lo.settledMs, "");
    OwnRow("diagnostics shown (ms)", lo.diagnosticsMs, "");
    Row("keystroke at the end, median (ms)", lb.keystrokeEndMs, lo.keystrokeEndMs, "<= 3 ms");
    Row("resident memory above empty (MiB)", lb.residentMiB, lo.residentMiB,
        QStringLiteral("<= %1 MiB (2 x the file)").arg(2 * fileMiB).toLatin1().constData());
    Row("the same after typing (MiB)", lb.residentEditedMiB, lo.residentEditedMiB, "");
    Row("save (ms)", lb.saveMs, lo.saveMs, "ours syncs to disk; the baseline does not");
    OwnRow("10,000 keystrokes of history (MiB)", lo.historyMiB, "<= 2 MiB, unlimited undo");
}

bool Wanted(const std::vector<qsizetype> &sizes, qsizetype mebibytes)
{
    return sizes.empty() || std::find(sizes.begin(), sizes.end(), mebibytes) != sizes.end();
}

}  // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each row as soon as it is measured
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir folder;  // private (0700): also the runtime folder Qt asks for
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()).constData(), 1);
    if (argc >= 3 && (qstrcmp(argv[1], "ours") == 0 || qstrcmp(argv[1], "baseline") == 0))
        return ProfileOneTrial(folder, argv[1], argv[2], argc > 3 ? argv[3] : "");
    std::vector<qsizetype> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoll(argv[i]));

    if (Wanted(sizes, 1))
        MeasureUsualLimit(folder);
    for (const qsizetype mebibytes : {4, 16}) {
        if (Wanted(sizes, mebibytes))
            MeasureRaisedLimit(folder, mebibytes);
    }
    return 0;
}
