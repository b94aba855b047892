#pragma once

#include "preview/PreviewSettings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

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
