/*
 * Keeps the editor options singleton in step with the settings store through one table,
 * kOptionKeys, that pairs each stored key with a reader and a writer. Load starts from the
 * EditorOptions defaults and lets every reader overwrite its field when the stored value is
 * usable. SetOptions uses the writers to compare old and new values key by key, so only changed
 * keys are written; it then takes the new options and signals the windows. The small templates
 * turn a member pointer into such a reader or writer.
 */
#include "shell/EditorPreferences.h"

#include "framework/CWinApp.h"
#include "framework/SettingsStore.h"
#include "shell/StoredValues.h"

#include <optional>
#include <string>
#include <type_traits>

namespace {

// One stored choice: its key, and how it is read from and written to the
// store. A value outside its range counts as missing.
struct OptionKey {
    const char *key;
    void (*read)(const SettingsStore &, const char *, EditorOptions &);
    QVariant (*write)(const EditorOptions &);
};

template <auto Member>
void ReadFlag(const SettingsStore &store, const char *key, EditorOptions &options)
{
    // Only 0 or 1 is accepted; anything else leaves the default in place.
    if (const std::optional<qlonglong> value = ReadStoredNumber(store, key, 0, 1))
        options.*Member = *value != 0;
}

template <auto Member>
QVariant WriteFlag(const EditorOptions &options)
{
    // Stored as the number 1 or 0 rather than as a bool.
    return (options.*Member) ? 1 : 0;
}

template <auto Member, qlonglong Lowest, qlonglong Highest>
void ReadInRange(const SettingsStore &store, const char *key, EditorOptions &options)
{
    using Value = std::remove_reference_t<decltype(options.*Member)>;
    // Casts the checked number into the field's own type, which may be an enum (undoDepth,
    // enterLineEnd), qsizetype or int.
    if (const std::optional<qlonglong> value = ReadStoredNumber(store, key, Lowest, Highest))
        options.*Member = static_cast<Value>(*value);
}

template <auto Member>
QVariant WriteNumber(const EditorOptions &options)
{
    return static_cast<qlonglong>(options.*Member);
}

// The formatting choices sit one level down, in EditorOptions::formatting.
template <auto Member, qlonglong Highest>
void ReadFormatting(const SettingsStore &store, const char *key, EditorOptions &options)
{
    using Value = std::remove_reference_t<decltype(options.formatting.*Member)>;
    // The lowest accepted value is 0 for every formatting choice.
    if (const std::optional<qlonglong> value = ReadStoredNumber(store, key, 0, Highest))
        options.formatting.*Member = static_cast<Value>(*value);
}

template <auto Member>
QVariant WriteFormatting(const EditorOptions &options)
{
    return static_cast<qlonglong>(options.formatting.*Member);
}

// Load and SetOptions walk these rows in order; a field with no row is neither read nor stored.
const OptionKey kOptionKeys[] = {
    {EditorPreferences::kLineNumbersKey, ReadFlag<&EditorOptions::lineNumbers>, WriteFlag<&EditorOptions::lineNumbers>},
    {EditorPreferences::kEditionKey,
     [](const SettingsStore &store, const char *key, EditorOptions &options) {
         // An edition that cannot be parsed leaves the default.
         if (const std::optional<rms::Edition> parsed = ReadStoredEdition(store, key))
             options.edition = *parsed;
     },
     [](const EditorOptions &options) { return StoredEdition(options.edition); }},
    {EditorPreferences::kUndoHistoryKey,
     ReadInRange<&EditorOptions::undoDepth, 0, static_cast<int>(UndoHistory::Depth::Unlimited)>,
     WriteNumber<&EditorOptions::undoDepth>},
    {EditorPreferences::kMaxScriptBytesKey,
     ReadInRange<&EditorOptions::maxBytes, EditorOptions::kClassicMaxBytes, EditorOptions::kLargestMaxBytes>,
     WriteNumber<&EditorOptions::maxBytes>},
    {EditorPreferences::kEnterLineEndKey,
     ReadInRange<&EditorOptions::enterLineEnd, 0, static_cast<int>(EnterLineEnd::ScriptOwn)>,
     WriteNumber<&EditorOptions::enterLineEnd>},
    {EditorPreferences::kFontFamilyKey,
     [](const SettingsStore &store, const char *key, EditorOptions &options) {
         // Taken as stored with no range check; a missing key gives an empty string through
         // QVariant::toString, which means the window's own font.
         options.fontFamily = store.GetProfileValue(QString::fromLatin1(key)).toString();
     },
     [](const EditorOptions &options) { return QVariant(options.fontFamily); }},
    {EditorPreferences::kFontPointsKey,
     ReadInRange<&EditorOptions::fontPoints, EditorOptions::kSmallestFontPoints, EditorOptions::kLargestFontPoints>,
     WriteNumber<&EditorOptions::fontPoints>},
    {EditorPreferences::kTabWidthKey, ReadInRange<&EditorOptions::tabWidth, 1, EditorOptions::kLargestTabWidth>,
     WriteNumber<&EditorOptions::tabWidth>},
    {EditorPreferences::kWordWrapKey, ReadFlag<&EditorOptions::wordWrap>, WriteFlag<&EditorOptions::wordWrap>},
    {EditorPreferences::kCaretPositionKey, ReadFlag<&EditorOptions::caretPosition>,
     WriteFlag<&EditorOptions::caretPosition>},
    {EditorPreferences::kTabbedWindowsKey, ReadFlag<&EditorOptions::tabbedWindows>,
     WriteFlag<&EditorOptions::tabbedWindows>},
    {EditorPreferences::kIndentWidthKey,
     ReadFormatting<&rms::FormatOptions::indentWidth, rms::FormatOptions::kMaxIndentWidth>,
     WriteFormatting<&rms::FormatOptions::indentWidth>},
    {EditorPreferences::kIndentWithTabsKey,
     ReadFormatting<&rms::FormatOptions::style, static_cast<int>(rms::IndentStyle::Tabs)>,
     WriteFormatting<&rms::FormatOptions::style>},
    {EditorPreferences::kOneStatementPerLineKey,
     ReadFormatting<&rms::FormatOptions::breaks, static_cast<int>(rms::StatementBreaks::OnePerLine)>,
     WriteFormatting<&rms::FormatOptions::breaks>},
};

}  // namespace

EditorPreferences &EditorPreferences::Instance()
{
    // Built on first use and shared by every window.
    static EditorPreferences preferences;
    return preferences;
}

void EditorPreferences::Load()
{
    // Reset first, so a key that is missing now keeps no value from an earlier Load.
    m_options = EditorOptions();
    // Without a store the defaults stand.
    if (const SettingsStore *store = AfxGetSettingsStore()) {
        for (const OptionKey &option : kOptionKeys)
            option.read(*store, option.key, m_options);
    }
    // Emitted on every Load, whether or not a value changed.
    emit changed();
}

void EditorPreferences::SetOptions(const EditorOptions &options)
{
    // Equal options write nothing and send no signal.
    if (options == m_options)
        return;
    if (SettingsStore *store = AfxGetSettingsStore()) {
        for (const OptionKey &option : kOptionKeys) {
            const QVariant value = option.write(options);
            // Compares the stored forms, so an unchanged row is not rewritten; toggling word wrap,
            // for example, writes only WordWrap.
            if (value != option.write(m_options))
                store->WriteProfileValue(QString::fromLatin1(option.key), value);
        }
    }
    // Taken even without a store, so the running windows still follow the change.
    m_options = options;
    emit changed();
}

void EditorPreferences::SetLineNumbers(bool on)
{
    // Each setter goes through SetOptions, so storing and the signal happen in one place.
    EditorOptions options = m_options;
    options.lineNumbers = on;
    SetOptions(options);
}

void EditorPreferences::SetEdition(rms::Edition edition)
{
    EditorOptions options = m_options;
    options.edition = edition;
    SetOptions(options);
}
