/*
 * Builds the Generate dialog from its template and three combo-box lists, and moves a
 * GenerationSettings record between the controls and the record in DoDataExchange. The same
 * exchange runs both ways: dx.Showing() tells whether values go out to the controls or come back
 * from them. While reading back, it also notes whether the typed file name fits the ANSI code
 * page.
 */
#include "generate/CGenerateScriptDlg.h"

#include "framework/AnsiCodePage.h"
#include "framework/CDataExchange.h"
#include "res/ControlIds.h"
#include "res/GenerateDialogTemplate.h"
#include "generator/ValueLists.h"

#include <QLineEdit>

#include <array>

namespace {

// The lists show the generator's value lists in their own order, which is
// the order the record's indexes count in.
std::span<const DialogListData> ListData()
{
    // Static, so the span handed to CDialog points at storage that outlives every dialog.
    static const std::array<DialogListData, 3> lists{{
        {IDC_PLAYER_TERRAIN, PlayerTerrainList.Entries()},
        {IDC_BASE_TERRAIN, BaseTerrainList.Entries()},
        {IDC_ZONE_DISTANCE, ZoneDistanceList.Entries()},
    }};
    // The entries follow the record's index order, so DDX_CBIndex indexes line up with the value
    // lists.
    return lists;
}

}  // namespace

CGenerateScriptDlg::CGenerateScriptDlg(QWidget *parent)
    : CDialog(kGenerateDialogTemplate, ListData(), parent)
{
}

void CGenerateScriptDlg::DoDataExchange(CDataExchange &dx)
{
    GenerationSettings &s = m_settings;
    DDX_Check(dx, IDC_AVOID_EDGE, s.m_bAvoidEdge);
    DDX_CBIndex(dx, IDC_BASE_TERRAIN, s.m_nBaseTerrain);
    DDX_CBIndex(dx, IDC_PLAYER_TERRAIN, s.m_nPlayerTerrain);
    DDX_Radio(dx, IDC_ZONE_OWN_AREA, s.m_nZoneMode);
    DDX_CBIndex(dx, IDC_ZONE_DISTANCE, s.m_nZoneDistance);
    DDX_Text(dx, IDC_FILENAME, s.m_strFileName);
    // Runs only when reading back. It reads the control's own text, because the record's copy has
    // already lost any characters the page lacks.
    if (!dx.Showing()) {
        if (const auto *name = dx.Control<QLineEdit>(IDC_FILENAME))
            m_bNameFitsCodePage = FitsAnsiCodePage(name->text());
    }
    // The remaining check boxes map one to one onto the record's flags. Their order here does not
    // matter.
    DDX_Check(dx, IDC_BIRDS, s.m_bBirds);
    DDX_Check(dx, IDC_COMMENTS, s.m_bComments);
    DDX_Check(dx, IDC_EXTRA_RESOURCES, s.m_bExtraResources);
    DDX_Check(dx, IDC_FISH, s.m_bFish);
    DDX_Check(dx, IDC_MIX_WATER, s.m_bMixWater);
    DDX_Check(dx, IDC_REGICIDE, s.m_bRegicide);
    DDX_Check(dx, IDC_RELICS, s.m_bRelics);
    DDX_Check(dx, IDC_STANDARD_RESOURCES, s.m_bStandardResources);
    DDX_Check(dx, IDC_TOWN_CENTER, s.m_bTownCenter);
    DDX_Check(dx, IDC_VILLAGERS, s.m_bVillagers);
    DDX_Check(dx, IDC_WALLS, s.m_bWalls);
    DDX_Check(dx, IDC_WOLVES, s.m_bWolves);
}
