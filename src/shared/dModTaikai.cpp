/*
 * Closes the open tournament in memory by returning its data, settings, lookup tables and saved
 * defaults to their starting values. The hooks are left alone, so the installed resolver and
 * chooser outlive the reset.
 */
#include "shared/dModTaikai.h"

namespace dModTaikai {
void reset()
{
    // The fresh header still holds one blank event although ShumokuCount is 0.
    Taikai = TypTaikai{};
    DantaiCount = 0;
    // One blank organisation stays as element 0 while the count is 0.
    Dantai = {TypDantai{}};
    OptionCount = 0;
    Options.clear();
    BasePath.clear();
    DataPath.clear();
    TaikaiFile.clear();
    TaikaiDirty = false;
    KyoukaiName.clear();
    KaichouName.clear();
    DefaultShoujou.clear();
    NitteiFile.clear();
    // Index 0 is valid in the event table, but the blank event has no entries, so CurSankasha 0
    // points at none yet.
    CurShumoku = 0;
    CurSankasha = 0;
    CurGroup.clear();
    UserErrorContinue = false;
    RyakugouHyouji = false;
    DelBla = false;
    ZenkakuNames = false;
    CutGakkou = false;
    SexKindPos = 0;
    SexKindEnd = 0;

    BlockLabel.clear();
    YosenLabel.clear();
    LeagueJuniHantei.clear();
    LeagueMeisaiMode = 0;
    LeagueNameColumn.clear();
    LeagueLeftColumn.clear();
    LeagueMikanJuni = 0;
    KesshouLabel.clear();
    SeedHyouji = false;
    ShozokuHyouji = false;
    JunbanHyouji = false;
    ShozokuNaiJunban = false;
    ShumokuTournamentNo = 0;
    Bilingual = 0;

    SankashaShubetsu.clear();
    SelectList.clear();
    GridGapX1 = 0;
    GridGapX2 = 0;
    GridGapY1 = 0;
    GridGapY2 = 0;
    UserName.clear();
    HtmlSuffix.clear();
    LabelSheetCount = 0;
    LabelSheet.clear();
    LabelSheetReady = false;

    KaiVersion.clear();
    KaiReadOnly = 0;
    HozonJikoku.clear();

    GamePoint = 0;
    GameCount = 0;
    MaxPoint = 0;
    RallyPoint = false;

    NitteiCount = 0;
    Nittei.clear();
    CyusenCount = 0;
    Cyusen.clear();
    FuriganaCount = 0;
    Furigana.clear();

    // This also sets Saved to false, so no earlier configuration values count as kept.
    ConfigDefaults = TypConfigDefaults{};
}
}
