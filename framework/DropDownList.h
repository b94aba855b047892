#pragma once

#include <QComboBox>

// A combo box whose list drops down below the box and no further than the
// dialog template allows; entries beyond that scroll, with a scroll bar
// drawn in the style in use. (Some styles otherwise open a combo box's list
// to its full length, past the bottom of its dialog.)
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget *parent);

    // The height of box and list together with the list dropped down, in
    // pixels: the height a template gives a combo box.
    void SetDroppedHeight(int pixels) { m_droppedHeight = pixels; }

    void showPopup() override;

private:
    int m_droppedHeight = 0;
};
