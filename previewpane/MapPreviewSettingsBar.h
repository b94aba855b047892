#pragma once

#include "preview/PreviewSettings.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// What the bar shows, as kept between runs of the program; the defaults are
// a new bar's.
struct MapPreviewChoices {
    int side = 168;  // a lobby size's side in tiles
    int players = 4;
    QString teams;  // "1,1,2,2", or empty for no teams
    int seed = 1;
    rms::Edition edition = rms::Edition::Current;
    bool square = false;

    bool operator==(const MapPreviewChoices &) const = default;
};

// The lobby choices of the Map Preview pane: size, players, teams, seed (with
// a button for a new one), edition, and square or diamond drawing.
class MapPreviewSettingsBar : public QWidget {
    Q_OBJECT
public:
    explicit MapPreviewSettingsBar(QWidget *parent = nullptr);

    preview::PreviewSettings Settings() const;
    bool Square() const;
    void SetSize(int side);
    void SetPlayers(int players);
    MapPreviewChoices Choices() const;
    // Shows the choices, each one the bar cannot show (a size no lobby has,
    // players or a seed out of range, teams it would not let a user type) as
    // its default; says Changed once when anything changed.
    void SetChoices(const MapPreviewChoices &choices);

signals:
    void Changed();

private:
    void NewSeed();

    QComboBox *m_size;
    QSpinBox *m_players;
    QLineEdit *m_teams;
    QSpinBox *m_seed;
    QComboBox *m_edition;
    QCheckBox *m_square;
};
