#include "shell/EditorPreferences.h"

#include "framework/CWinApp.h"
#include "framework/SettingsStore.h"

EditorPreferences &EditorPreferences::Instance()
{
    static EditorPreferences preferences;
    return preferences;
}

void EditorPreferences::Load()
{
    const CWinApp *app = AfxGetApp();
    SettingsStore *store = app ? app->GetSettingsStore() : nullptr;
    m_lineNumbers = true;
    m_edition = rms::Edition::Current;
    m_formatting = {};
    if (store) {
        const QVariant lineNumbers = store->GetProfileValue(QString::fromLatin1(kLineNumbersKey));
        bool ok = false;
        const int on = lineNumbers.toInt(&ok);
        if (ok)
            m_lineNumbers = on != 0;
        const QByteArray edition = store->GetProfileValue(QString::fromLatin1(kEditionKey)).toString().toLatin1();
        if (const std::optional<rms::Edition> parsed = rms::ParseEdition(edition.toStdString()))
            m_edition = *parsed;
        const auto number = [store](const char *key) -> std::optional<unsigned> {
            bool ok = false;
            const uint value = store->GetProfileValue(QString::fromLatin1(key)).toUInt(&ok);
            return ok ? std::optional<unsigned>(value) : std::nullopt;
        };
        if (const auto width = number(kIndentWidthKey); width && *width <= rms::FormatOptions::kMaxIndentWidth)
            m_formatting.indentWidth = *width;
        if (const auto tabs = number(kIndentWithTabsKey); tabs && *tabs <= 1)
            m_formatting.style = *tabs ? rms::IndentStyle::Tabs : rms::IndentStyle::Spaces;
        if (const auto split = number(kOneStatementPerLineKey); split && *split <= 1)
            m_formatting.breaks = *split ? rms::StatementBreaks::OnePerLine : rms::StatementBreaks::Keep;
    }
    emit changed();
}

void EditorPreferences::SetLineNumbers(bool on)
{
    if (on == m_lineNumbers)
        return;
    m_lineNumbers = on;
    Store(kLineNumbersKey, on ? 1 : 0);
    emit changed();
}

void EditorPreferences::SetEdition(rms::Edition edition)
{
    if (edition == m_edition)
        return;
    m_edition = edition;
    const std::string_view name = rms::EditionName(edition);
    Store(kEditionKey, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    emit changed();
}

void EditorPreferences::Store(const char *key, const QVariant &value) const
{
    const CWinApp *app = AfxGetApp();
    if (SettingsStore *store = app ? app->GetSettingsStore() : nullptr)
        store->WriteProfileValue(QString::fromLatin1(key), value);
}
