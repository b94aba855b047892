/*
 * Builds the lobby form for the map preview and turns its widgets into two values: PreviewSettings
 * for a run and MapPreviewChoices to keep between runs. The size and edition lists carry their
 * value as item data, so findData and currentData translate between a list row and a side or an
 * edition. The constructor writes the default choices through SetChoices before it connects any
 * editor to Changed, so the setup writes reach no handler. SetChoices silences each widget while
 * it writes it, then emits Changed at most once, by comparing Choices taken before and after.
 */
#include "previewpane/MapPreviewSettingsBar.h"

#include "preview/MapSizes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The editions offered, in list order; each item keeps the edition's integer value as its data,
// which Settings and Choices cast back.
constexpr rms::Edition kEditions[] = {rms::Edition::Classic, rms::Edition::Remaster, rms::Edition::Patch,
                                      rms::Edition::Current};
}  // namespace

MapPreviewSettingsBar::MapPreviewSettingsBar(QWidget *parent)
    : QWidget(parent)
    , m_size(new QComboBox)
    , m_players(new QSpinBox)
    , m_teams(new QLineEdit)
    , m_seed(new QSpinBox)
    , m_edition(new QComboBox)
    , m_square(new QCheckBox(tr("S&quare")))
{
    // Each item shows the lobby name with the side in brackets and keeps the side in tiles as its
    // data, so a side that no size has cannot be selected.
    for (const preview::MapSize &size : preview::MapSizes::All())
        m_size->addItem(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(size.lobbyName.data(), static_cast<int>(size.lobbyName.size()))).arg(size.side),
                        size.side);
    m_size->setAccessibleName(tr("Map size"));
    // SetChoices treats any player count outside this range as one the bar cannot show and uses
    // the default instead.
    m_players->setRange(1, 8);
    m_players->setAccessibleName(tr("Players"));
    m_teams->setPlaceholderText(tr("no teams, or 1,1,2,2"));
    // Accepts an empty text or one to eight digits from 0 to 4 separated by commas, such as
    // 1,1,2,2; SetChoices reuses this validator to decide whether stored teams text is kept.
    m_teams->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-4](,[0-4]){0,7})?")), m_teams));
    m_teams->setAccessibleName(tr("Teams"));
    // Seeds start at 0; SetChoices falls back to the default seed for a negative value.
    m_seed->setRange(0, std::numeric_limits<int>::max());
    m_seed->setAccessibleName(tr("Seed"));
    for (rms::Edition edition : kEditions) {
        const std::string_view name = rms::EditionName(edition);
        m_edition->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())), static_cast<int>(edition));
    }
    m_edition->setAccessibleName(tr("Edition"));
    auto *newSeed = new QPushButton(tr("&New Seed"));

    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(m_seed, 1);
    seedRow->addWidget(newSeed);
    auto *form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    form->addRow(tr("Si&ze:"), m_size);
    form->addRow(tr("&Players:"), m_players);
    form->addRow(tr("&Teams:"), m_teams);
    form->addRow(tr("S&eed:"), seedRow);
    form->addRow(tr("E&dition:"), m_edition);
    form->addRow(QString(), m_square);
    // Runs before the connections below exist, so none of these writes goes on to Changed.
    SetChoices(MapPreviewChoices());

    connect(m_size, &QComboBox::currentIndexChanged, this, &MapPreviewSettingsBar::Changed);
    connect(m_players, &QSpinBox::valueChanged, this, &MapPreviewSettingsBar::Changed);
    // editingFinished comes only when editing ends and the validator accepts the text, so a
    // half-typed list such as 1, emits nothing.
    connect(m_teams, &QLineEdit::editingFinished, this, &MapPreviewSettingsBar::Changed);
    connect(m_seed, &QSpinBox::valueChanged, this, &MapPreviewSettingsBar::Changed);
    connect(m_edition, &QComboBox::currentIndexChanged, this, &MapPreviewSettingsBar::Changed);
    connect(m_square, &QCheckBox::toggled, this, &MapPreviewSettingsBar::Changed);
    // NewSeed only sets the spin box; its valueChanged then emits Changed.
    connect(newSeed, &QPushButton::clicked, this, &MapPreviewSettingsBar::NewSeed);
}

// Reads the widgets into the settings for one run; the teams text becomes numbers in the order
// typed.
preview::PreviewSettings MapPreviewSettingsBar::Settings() const
{
    preview::PreviewSettings settings;
    settings.side = m_size->currentData().toInt();
    settings.players = m_players->value();
    for (const QString &team : m_teams->text().split(u',', Qt::SkipEmptyParts))
        settings.teams.push_back(team.toInt());
    // Teams past the player count are dropped: 4 players with 1,1,2,2,3 gives [1,1,2,2]. A list
    // shorter than the player count stays short.
    settings.teams.resize(std::min(settings.teams.size(), static_cast<std::size_t>(settings.players)));
    settings.seed = static_cast<std::uint64_t>(m_seed->value());
    settings.edition = static_cast<rms::Edition>(m_edition->currentData().toInt());
    // Every run gets the same 3000 ms budget; there is no widget for it.
    settings.budgetMs = 3000;
    return settings;
}

bool MapPreviewSettingsBar::Square() const
{
    return m_square->isChecked();
}

// A side that no lobby size has is ignored and the current size stays. A real change emits
// Changed, since the signal is not blocked here.
void MapPreviewSettingsBar::SetSize(int side)
{
    const int index = m_size->findData(side);
    if (index >= 0)
        m_size->setCurrentIndex(index);
}

void MapPreviewSettingsBar::SetPlayers(int players)
{
    // The spin box keeps the value within 1 to 8; a different value emits Changed.
    m_players->setValue(players);
}

// Unlike Settings, keeps the teams text as typed, not cut to the player count.
MapPreviewChoices MapPreviewSettingsBar::Choices() const
{
    MapPreviewChoices choices;
    choices.side = m_size->currentData().toInt();
    choices.players = m_players->value();
    choices.teams = m_teams->text();
    choices.seed = m_seed->value();
    choices.edition = static_cast<rms::Edition>(m_edition->currentData().toInt());
    choices.square = m_square->isChecked();
    return choices;
}

void MapPreviewSettingsBar::SetChoices(const MapPreviewChoices &choices)
{
    const MapPreviewChoices defaults;
    // Taken before the writes so that only an actual difference is reported.
    const MapPreviewChoices before = Choices();
    {
        // Without the blockers each of the six writes could emit Changed separately; they lift at
        // the end of this block, before the comparison.
        const QSignalBlocker quietSize(m_size), quietPlayers(m_players), quietTeams(m_teams), quietSeed(m_seed),
            quietEdition(m_edition), quietSquare(m_square);
        const int size = m_size->findData(choices.side);
        // A side with no row falls back to the default size's row.
        m_size->setCurrentIndex(size >= 0 ? size : m_size->findData(defaults.side));
        const bool playersShown = choices.players >= m_players->minimum() && choices.players <= m_players->maximum();
        m_players->setValue(playersShown ? choices.players : defaults.players);
        QString teams = choices.teams;
        int end = 0;
        // validate may edit its arguments, hence the copy and the throwaway position. Only
        // Acceptable keeps the text, so Intermediate text such as 1, becomes the default empty
        // teams.
        const bool teamsTypable = m_teams->validator()->validate(teams, end) == QValidator::Acceptable;
        m_teams->setText(teamsTypable ? choices.teams : defaults.teams);
        const bool seedShown = choices.seed >= m_seed->minimum() && choices.seed <= m_seed->maximum();
        m_seed->setValue(seedShown ? choices.seed : defaults.seed);
        const int edition = m_edition->findData(static_cast<int>(choices.edition));
        m_edition->setCurrentIndex(edition >= 0 ? edition : m_edition->findData(static_cast<int>(defaults.edition)));
        // Any bool can be shown, so square needs no fallback.
        m_square->setChecked(choices.square);
    }
    // The whole choices are compared, so writing the values already shown, or an unshowable value
    // whose default is already shown, emits nothing.
    if (Choices() != before)
        emit Changed();
}

void MapPreviewSettingsBar::NewSeed()
{
    // bounded's upper bound is exclusive, so the new seed lies from 1 to one below the int maximum
    // and is never 0.
    m_seed->setValue(static_cast<int>(QRandomGenerator::global()->bounded(1, std::numeric_limits<int>::max())));
}
