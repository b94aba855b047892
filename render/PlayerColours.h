#pragma once

#include <QColor>

// The lobby's player colours, player 1 to 8; gaia (0) is white.
class PlayerColours {
public:
    static QColor Of(int player);
};
