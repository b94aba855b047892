/*
 * Builds the About dialog from its template, passing nothing else.
 */
#include "shell/about/CAboutBox.h"

#include "res/AboutBoxTemplate.h"

CAboutBox::CAboutBox(QWidget *parent)
    : CDialog(kAboutBoxTemplate, {}, parent)
{
}
