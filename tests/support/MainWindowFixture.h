#pragma once

#include "framework/AfxMainWnd.h"
#include "tests/support/ScriptedModalHost.h"

#include <QMainWindow>
#include <gtest/gtest.h>

// A main window shown on the offscreen screen and installed as the
// program's for the test's length, with the modal seam answered from the
// test's script: what a dialog needs around it.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture()
    {
        m_mainWindow.setGeometry(100, 80, 900, 700);
        m_mainWindow.show();
        AfxSetMainWnd(&m_mainWindow);
    }
    ~MainWindowFixture() override { AfxSetMainWnd(nullptr); }

    QMainWindow m_mainWindow;
    ScriptedModalHost m_host;
};
