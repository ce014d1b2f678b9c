/*
 * Puts the print library's shared variables back to their starting values, writing through the
 * header's reference aliases so that other users of those names see the change at once.
 */
#include "shared/dModPrint.h"

namespace dModPrint {
void reset()
{
    Variable.clear();
    VariableCount = 0;

    // The array keeps its fixed 14 elements; only their contents go blank, and count 0 marks them
    // as not set yet.
    PageMoji.fill(TypMojiItem{});
    PageMojiCount = 0;
    PageMojiAllPages.fill(false);
    PageMojiFont.clear();
    FirstPageNo = 0;

    BunshouFile.clear();
    // Assigning a fresh record leaves blank element 0 in the parallel lists, which clearing them
    // would remove.
    Bunshou = TypBunshou{};
    BunshouChanged = false;
    SelBunshouName.clear();
    SelBunshouText.clear();
    SelBunshouFont.clear();

    PrinterFonts.clear();
    PrinterFontCount = 0;
    InsatsuFont.clear();

    DrawKind.clear();
    InsatsuShumoku = 0;

    InsatsuSeigyo = TypInsatsuSeigyo{};
    CurPage = 0;
    CurRyoiki = -1;

    InsatsuActive = false;
    DocStarted = false;
    BlankPending = false;
    DocFailed = false;
    OutputDeviceName.clear();
    PixelPerMM = 0;
    CurFontName.clear();
    OtfFont = false;
    FontWeight = 400;
    CurColor = 0;
    InsatsuHoukou.clear();
    Gaiji.clear();
    GaijiCount = 0;
    LogFont = TypLogFont{};
    GdiFontSelected = false;
    MojiHeightPx = 0;
    MojiWidthPx = 0;
    BoldStyle = 0;
    // OutputDevice and MojiTemplateExpander are installed by the program once and stay.
}
}
