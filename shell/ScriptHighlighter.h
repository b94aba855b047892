#pragma once

#include "language/TokenCategory.h"

#include <QObject>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class QPalette;
class ScriptEditor;

// Colours a script window's text by what each word is, as the language
// core's lexer and token categories tell. The edit window asks for colours
// only where it shows text or has changed it; each request re-lexes from
// the start of the first line not yet coloured, where the comment depth is
// known (it is kept with every line), to the end of the last line asked for.
// The colours follow the window's palette, light or dark.
class ScriptHighlighter : public QObject {
public:
    explicit ScriptHighlighter(ScriptEditor *editor);

    // The script's own #const and #define names; a change re-colours the text.
    void SetOwnNames(const std::set<std::string> &names);

    // The style number the edit window uses for a category.
    static int StyleOf(rms::TokenCategory category);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyColours();
    void ColourTo(long endPosition);

    ScriptEditor *m_pEditor;
    std::set<std::string> m_ownNameSet;
    rms::OwnNames m_ownNames;
    // One request's styles, kept up to this size to spare allocations.
    static constexpr std::size_t kKeptStyleBytes = 64 * 1024;
    std::vector<char> m_styles;
};
