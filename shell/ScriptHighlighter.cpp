/*
 * Colours a script window's text by token category through the component's container lexing. When
 * the component asks for styling up to a position, ColourTo lexes the whole lines from the first
 * unstyled one through the requested one and sets their styles in one call. The comment nesting
 * depth at each line's start is kept as that line's line state, so lexing can begin at any line.
 * ApplyColours derives every style from the window's palette and is rerun, deferred, on font,
 * palette and style changes. Both it and SetOwnNames reset styling to the start, so the whole text
 * is coloured again as it is shown.
 */
#include "shell/ScriptHighlighter.h"

#include "shell/ScriptEditor.h"

#include "language/Lexer.h"

#include <QEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <string_view>

using Sci = QsciScintillaBase;
using rms::TokenCategory;

namespace {

// One row of kLooks, the look of one token category; both colours are read as red, green and blue,
// from the high byte to the low.
struct CategoryLook {
    TokenCategory category;
    QRgb light;  // on a light ground
    QRgb dark;  // on a dark ground
    bool bold;
    bool warning;  // drawn on a warning-coloured ground
};

// Text colours for each category, chosen to read on light and dark grounds.
constexpr CategoryLook kLooks[] = {
    {TokenCategory::Comment, 0x6A737D, 0x8B949E, false, false},
    {TokenCategory::SectionHeader, 0x8B008B, 0xE07BE0, true, false},
    {TokenCategory::Command, 0x0033B3, 0x79B8FF, false, false},
    {TokenCategory::Attribute, 0x00627A, 0x56D4DD, false, false},
    {TokenCategory::Constant, 0x871094, 0xD2A8FF, false, false},
    {TokenCategory::Label, 0x795E26, 0xE3C07B, false, false},
    {TokenCategory::ControlWord, 0x0000C0, 0x82AAFF, true, false},
    {TokenCategory::Directive, 0x9E5A00, 0xFFAB70, false, false},
    {TokenCategory::Number, 0x1750EB, 0x9ECBFF, false, false},
    {TokenCategory::OwnName, 0x067D17, 0x85E89D, false, false},
    {TokenCategory::GluedMark, 0xB00020, 0xFF7B72, true, true},
};

bool IsDark(const QPalette &palette)
{
    // Lightness runs from 0 to 255, so a ground below the midpoint counts as dark and takes the
    // dark column of kLooks.
    return palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace

ScriptHighlighter::ScriptHighlighter(ScriptEditor *editor)
    : QObject(editor)
    , m_pEditor(editor)
{
    // With container lexing, the component raises SCN_STYLENEEDED for text it has not styled
    // instead of styling it itself.
    m_pEditor->SendScintilla(Sci::SCI_SETLEXER, Sci::SCLEX_CONTAINER);
    // The comment depth at each line's start is all a request needs to go on.
    connect(m_pEditor, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) { ColourTo(position); });
    // The filter only watches for the window's font, palette and style changes; see eventFilter.
    m_pEditor->installEventFilter(this);
    ApplyColours();
}

int ScriptHighlighter::StyleOf(TokenCategory category)
{
    // A category's numeric value is its style number, so the styles set by ApplyColours and those
    // written by ColourTo agree.
    return static_cast<int>(category);
}

void ScriptHighlighter::SetOwnNames(const std::set<std::string> &names)
{
    // An unchanged set costs nothing: no rebuild and no restyling.
    if (names == m_ownNameSet)
        return;
    m_ownNameSet = names;
    // The lookup is rebuilt from empty so that names dropped from the set are dropped from it too.
    m_ownNames = rms::OwnNames();
    for (const std::string &name : names)
        m_ownNames.Add(name);
    // Everything is coloured again as the window shows it.
    m_pEditor->SendScintilla(Sci::SCI_STARTSTYLING, 0ul, 0l);
    m_pEditor->viewport()->update();
}

bool ScriptHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    // A new font clears every style; a new palette asks for other colours.
    // Both are applied after the window has taken the change itself.
    if (watched == m_pEditor
        && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange
            || event->type() == QEvent::StyleChange))
        QTimer::singleShot(0, this, &ScriptHighlighter::ApplyColours);
    // The event is never consumed, so the window always handles it as well.
    return false;
}

void ScriptHighlighter::ApplyColours()
{
    const QPalette palette = m_pEditor->palette();
    const bool dark = IsDark(palette);
    const auto set = [this](unsigned int message, int style, long value) {
        m_pEditor->SendScintilla(message, static_cast<unsigned long>(style), value);
    };
    // The component takes colours with red in the low byte: 0x0033B3 (red 0x00, green 0x33, blue
    // 0xB3) is sent as 0xB33300.
    const auto colour = [](QColor c) { return static_cast<long>(c.red() | (c.green() << 8) | (c.blue() << 16)); };
    const auto rgb = [&](QRgb value) { return colour(QColor::fromRgb(value)); };

    set(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, colour(palette.color(QPalette::Text)));
    set(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, colour(palette.color(QPalette::Base)));
    // Clearing all styles copies the default style into every style, so the default must be set
    // before this call and every other style after it.
    m_pEditor->SendScintilla(Sci::SCI_STYLECLEARALL);
    set(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER, colour(palette.color(QPalette::PlaceholderText)));
    set(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER, colour(palette.color(QPalette::Window)));
    // This is the background for warning categories only; the others keep the default ground
    // copied by the clear.
    const QColor warningGround = dark ? QColor(0x5A, 0x1E, 0x1E) : QColor(0xFF, 0xF0, 0xB3);
    for (const CategoryLook &look : kLooks) {
        // Each category gets its colour for the current ground, bold where its row asks for it,
        // and italic only if it is a comment.
        const int style = StyleOf(look.category);
        set(Sci::SCI_STYLESETFORE, style, rgb(dark ? look.dark : look.light));
        set(Sci::SCI_STYLESETBOLD, style, look.bold ? 1 : 0);
        set(Sci::SCI_STYLESETITALIC, style, look.category == TokenCategory::Comment ? 1 : 0);
        if (look.warning)
            set(Sci::SCI_STYLESETBACK, style, colour(warningGround));
    }
    // The caret's colours go in the first parameter.
    m_pEditor->SendScintilla(Sci::SCI_SETCARETFORE, static_cast<unsigned long>(colour(palette.color(QPalette::Text))));
    QColor caretLine = palette.color(QPalette::Base);
    // The caret line stands slightly apart from the ground: lighter on a dark one, darker on a
    // light one.
    caretLine = dark ? caretLine.lighter(130) : caretLine.darker(106);
    m_pEditor->SendScintilla(Sci::SCI_SETCARETLINEBACK, static_cast<unsigned long>(colour(caretLine)));
    // Styling restarts at position 0 because the clear above dropped every token colour; the
    // repaint then asks for the styles again.
    m_pEditor->SendScintilla(Sci::SCI_STARTSTYLING, 0ul, 0l);
    m_pEditor->viewport()->update();
}

void ScriptHighlighter::ColourTo(long endPosition)
{
    const auto send = [this](unsigned int message, unsigned long w = 0, long l = 0) {
        return m_pEditor->SendScintilla(message, w, l);
    };
    // Styling resumes at the start of the line holding the first unstyled byte, because lexing a
    // line needs only the depth stored at its start.
    const long styledTo = send(Sci::SCI_GETENDSTYLED);
    const long firstLine = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(styledTo));
    const long lastLine = send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(endPosition));
    const long begin = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const long lineCount = send(Sci::SCI_GETLINECOUNT);
    const long end = lastLine + 1 < lineCount ? send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
                                              : send(Sci::SCI_GETLENGTH);
    // There is nothing to colour, as on an empty text.
    if (end <= begin)
        return;
    // Only the lines asked for: the text's storage is moved only if its gap
    // lies among them.
    const auto *bytes = reinterpret_cast<const char *>(
        send(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(begin), end - begin));
    if (!bytes)
        return;
    const std::string_view lines(bytes, static_cast<size_t>(end - begin));

    std::uint32_t depth = firstLine == 0 ? 0 : static_cast<std::uint32_t>(send(Sci::SCI_GETLINESTATE, firstLine));
    std::uint32_t line = static_cast<std::uint32_t>(firstLine);
    // Bytes that no token covers keep the default style, and token offsets count from begin, since
    // lexing starts at 0 of lines.
    m_styles.assign(lines.size(), static_cast<char>(StyleOf(TokenCategory::Default)));
    depth = rms::Lexer::LexLines(
        lines, 0, static_cast<std::uint32_t>(lines.size()), depth,
        [&](const rms::Token &token) {
            // Nesting is tracked as opens and closes pass, so the line-end callback stores the
            // depth that holds at the next line's start.
            if (token.kind == rms::TokenKind::CommentOpen)
                ++depth;
            else if (token.kind == rms::TokenKind::CommentClose)
                --depth;
            const TokenCategory category =
                rms::CategoryOf(token.Text(lines), token.kind, m_ownNames);
            std::fill(m_styles.begin() + token.begin, m_styles.begin() + token.end,
                      static_cast<char>(StyleOf(category)));
        },
        [&](std::uint32_t) { send(Sci::SCI_SETLINESTATE, ++line, depth); });
    // One call styles all the lines from begin and moves the component's styled end past them.
    send(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(begin), 0);
    m_pEditor->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<uintptr_t>(m_styles.size()), m_styles.data());
    // A request for a screenful is reused; one for the rest of a large text
    // (after a change far above it) would otherwise stay as long as the window.
    if (m_styles.capacity() > kKeptStyleBytes) {
        // clear keeps the capacity; shrink_to_fit is what asks for the memory back.
        m_styles.clear();
        m_styles.shrink_to_fit();
    }
}
