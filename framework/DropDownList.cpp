#include "framework/DropDownList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include <algorithm>

namespace {

// The application's style, except that a combo box's list drops down below
// it as a scrolling list rather than opening over it as a menu of every
// entry.
class DropDownListStyle : public QProxyStyle {
public:
    DropDownListStyle()
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    auto *style = new DropDownListStyle;
    style->setParent(this);
    setStyle(style);
}

void DropDownList::showPopup()
{
    // The list gets what the dropped height leaves below the box, in whole
    // entries; at least one shows.
    const int entryHeight = std::max(1, view()->sizeHintForRow(0));
    setMaxVisibleItems(std::max(1, (m_droppedHeight - height()) / entryHeight));
    QComboBox::showPopup();
}
