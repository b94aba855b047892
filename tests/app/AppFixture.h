#pragma once

#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "shell/CMapsmithApp.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CRecentFileList.h"
#include "framework/CView.h"
#include "tests/app/QtPrinting.h"
#include "tests/support/ScriptedModalHost.h"
#include "framework/SettingsStore.h"
#include "tests/support/TempFolderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The real application object started with a command line, its modal
// interactions answered by a script, its files in a temporary folder. The
// settings store, desktop folders and socket are the test program's private
// ones (see QtTestMain); the store starts empty in every test.
class AppTest : public TempFolderTest {
protected:
    void SetUp() override { SettingsStore().Remove(); }

    bool Start(const QStringList &arguments = {})
    {
        app.SetCommandLine(arguments);
        return app.InitInstance();
    }

    CMDIFrameWnd &Frame() const { return *app.GetMainFrame(); }
    CMultiDocTemplate &Template() const { return *app.GetDocTemplates().front(); }
    const std::vector<CDocument *> &Documents() const { return Template().GetDocuments(); }
    QStringList Titles() const
    {
        QStringList titles;
        for (const CDocument *document : Documents())
            titles << document->GetTitle();
        return titles;
    }
    QStringList PathNames() const
    {
        QStringList paths;
        for (const CDocument *document : Documents())
            paths << document->GetPathName();
        return paths;
    }
    QStringList RecentFiles() const { return app.GetRecentFileList()->Entries(); }
    CDocument *ActiveDocument() const
    {
        CMDIChildWnd *child = Frame().MDIGetActive();
        return child ? child->GetActiveDocument() : nullptr;
    }

    ScriptedModalHost host;
    CMapsmithApp app;
};
