/*
 * One AppProfile, made on first use, which AfxSetAppProfile overwrites by copy.
 */
#include "framework/AppProfile.h"

namespace {

AppProfile &Profile()
{
    static AppProfile profile;
    return profile;
}

}  // namespace

void AfxSetAppProfile(const AppProfile &profile)
{
    Profile() = profile;
}

const AppProfile &AfxGetAppProfile()
{
    return Profile();
}
