#pragma once

#include <QString>

// What the application tells the framework about itself, once, at start-up
// (CWinApp's constructor): the framework knows no program's name.
struct AppProfile {
    // Every message box's caption, and the settings file's name.
    QString title;
    // The settings file's folder under the user's config folder.
    QString settingsOrganization;
    // The program's folder under the user's cache folder.
    QString cacheFolder;
};

void AfxSetAppProfile(const AppProfile &profile);
// Empty names until the application has set them.
const AppProfile &AfxGetAppProfile();
