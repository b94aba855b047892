#include "ScriptAssist.h"

#include "EditorPreferences.h"
#include "LineNumberMargin.h"
#include "ScriptEditor.h"
#include "ScriptHighlighter.h"

ScriptAssist::ScriptAssist(ScriptEditor *editor)
    : QObject(editor)
    , m_pEditor(editor)
    , m_pHighlighter(new ScriptHighlighter(editor))
    , m_pLineNumbers(new LineNumberMargin(editor))
{
    setObjectName(QStringLiteral("ScriptAssist"));
    connect(&EditorPreferences::Instance(), &EditorPreferences::changed, this, &ScriptAssist::FollowPreferences);
    FollowPreferences();
}

ScriptAssist *ScriptAssist::Of(const ScriptEditor *editor)
{
    return editor ? editor->findChild<ScriptAssist *>(QStringLiteral("ScriptAssist"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void ScriptAssist::FollowPreferences()
{
    const EditorPreferences &preferences = EditorPreferences::Instance();
    m_pLineNumbers->SetVisible(preferences.LineNumbers());
}
