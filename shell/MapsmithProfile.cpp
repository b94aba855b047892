/*
 * Builds the program's profile from its title, settings organization and cache folder.
 */
#include "shell/MapsmithProfile.h"

#include "res/AppIdentity.h"

AppProfile MapsmithProfile()
{
    return {QString::fromLatin1(kAppTitle), QString::fromLatin1(kSettingsOrganization),
            QString::fromLatin1(kCacheFolder)};
}
