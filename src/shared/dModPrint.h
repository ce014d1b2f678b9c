#pragma once
// Print-library state: substitution variables, page texts, text templates,
// printer fonts, the print font and the print job.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// A name and a text value (substitution variables, furigana pairs).
struct TypNameValue {
  QString Name;
  QString Value;
};

// A variable set while a variable scope was open: what it held before (Held
// false: the table did not hold it) and what it was left holding.
struct TypBorrowedVariable {
  QString Name;
  bool Held = false;
  QString Before;
  QString Value;
};

// One positioned text; lengths in mm.
struct TypMojiItem {
  float X = 0; // negative: right-align at Right, -X the leftmost start
  float Y = 0; // top of the character cells
  float Height = 0;
  float Width = 0;       // full-width character width; 0 or less = the height
  float Pitch = 0;       // advance per full-width character
  float Right = 0;       // right edge of the box; 0 or less = none
  QString Text;          // a template, expanded when printed
  QString Font;          // "" keeps the current font
  int32_t BoldStyle = 0; // above 1 prints bold
  int16_t Reserved = 0;  // unused; cleared by the page-text defaults
};

// A block of lines printed one below the other; lengths in mm.
struct TypMojiBlock {
  float X = 0;
  float Y = 0; // top of the first line
  float Height = 0;
  float Width = 0;
  float Pitch = 0;
  float Right = 0;
  float LinePitch = 0; // top of one line to the top of the next
  QString Font;
  int32_t BoldStyle = 0;
  int32_t LineCount = 0;
  QStringList Lines; // printed as they are
};

// The text templates of the text-template file; the lists are parallel and
// always hold at least element 0, also when Count is 0.
struct TypBunshou {
  QString FileName;
  int32_t Count = 0;
  int32_t Head = -1; // first template in display order, -1 none
  QStringList Name{QString()};
  QStringList Text{QString()}; // lines joined with CR LF
  QList<bool> Flag{false};
  QList<int32_t> NextIndex{-1}; // next template in display order, -1 after the last
};

// Page texts printed at the head and foot of layout pages and team sheets.
constexpr int PageMojiMax = 14;

namespace platform {
class PrintDevice;
}

// One part of a composite character; geometry in whole percent of the character
// cell.
struct TypGaijiPart {
  int32_t X = 0; // left edge from the cell's left, % of the cell width
  int32_t Y = 0; // top from the cell's top, % of the cell height
  int32_t W = 0; // character width, % of the cell width
  int32_t H = 0; // character height, % of the cell height
  QString Moji;
};

// A character drawn as smaller texts inside its cell (one line of
// 外字定義.txt).
struct TypGaiji {
  QString Moji;
  int32_t PartCount = 0;
  QList<TypGaijiPart> Parts;
};

// The font description handed to the device; sizes in device pixels.
struct TypLogFont {
  int32_t Height = 0; // negative: the character height
  int32_t Width = 0;  // average (half-width) character width; 0 natural
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = 0;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = 1;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = 0;
  uint8_t PitchAndFamily = 0;
  QString FaceName; // at most 31 bytes in code page 932
};

namespace dModPrint {
struct State {
  // Substitution variables, in order of first setting.
  QList<TypNameValue> Variable;
  int32_t VariableCount = 0;

  // Page texts printed at the head and foot of layout pages and team sheets.
  std::array<TypMojiItem, PageMojiMax> PageMoji{};
  int32_t PageMojiCount = 0;                        // 0 = not set yet
  std::array<bool, PageMojiMax> PageMojiAllPages{}; // text i on every page
  QString PageMojiFont;
  int32_t FirstPageNo = 0;

  // Text templates.
  QString BunshouFile; // configured template file, relative to BasePath
  TypBunshou Bunshou;
  bool BunshouChanged = false;
  QString SelBunshouName; // result of the template dialog
  QString SelBunshouText;
  QString SelBunshouFont;

  // Japanese font names of the current printer.
  QStringList PrinterFonts;
  int32_t PrinterFontCount = 0;

  // Starting font of every print job.
  QString InsatsuFont;

  // "L" while a league table is drawn, else "".
  QString DrawKind;
  // Event whose league table or bracket is being printed.
  int32_t InsatsuShumoku = 0;

  // --- the print job and its drawing state ---
  bool InsatsuActive = false; // a job has been begun in this run; device calls only then
  bool DocStarted = false;    // the current job's document is open
  bool BlankPending = false;  // the opening still owes its blank print
  bool DocFailed = false;     // the device could not open or send this job's document
  QStringList UnprintedFiles; // picture and text files of this job that exist
                              // but were not drawn
  QString OutputDeviceName;   // "Printer"
  float PixelPerMM = 0;       // device pixels per mm, measured when the document opens
  QString CurFontName;        // face of the next text
  bool OtfFont = false;       // CurFontName contains "OTF": character widths doubled
  int16_t FontWeight = 400;
  int32_t CurColor = 0;  // red + 256 green + 65536 blue
  QString InsatsuHoukou; // "HRZ" landscape, else portrait (certificate definition)

  QList<TypGaiji> Gaiji; // composite characters, in file order
  int32_t GaijiCount = 0;
  QHash<QString, int32_t> GaijiIndex; // each character's first line in Gaiji
  TypLogFont LogFont;
  bool GdiFontSelected = false; // a font was made in this job
  float MojiHeightPx = 0;       // character height of the next font, device pixels
  float MojiWidthPx = 0;        // full-width character width of the next font, device pixels
  int32_t BoldStyle = 0;        // above 1 makes the font bold
};
inline State state;
inline void reset() { state = {}; }

// Installed once by the program; a reset keeps them.
struct Hooks {
  // The one device the library draws on.
  platform::PrintDevice *OutputDevice = nullptr;
  // Expands the template of a text record before it is printed (ExpandMeishou).
  // Without it the text prints as written.
  QString (*MojiTemplateExpander)(const QString &) = nullptr;
};
inline Hooks hooks;
} // namespace dModPrint

inline auto &Variable = dModPrint::state.Variable;
inline auto &VariableCount = dModPrint::state.VariableCount;
inline auto &PageMoji = dModPrint::state.PageMoji;
inline auto &PageMojiCount = dModPrint::state.PageMojiCount;
inline auto &PageMojiAllPages = dModPrint::state.PageMojiAllPages;
inline auto &PageMojiFont = dModPrint::state.PageMojiFont;
inline auto &FirstPageNo = dModPrint::state.FirstPageNo;
inline auto &BunshouFile = dModPrint::state.BunshouFile;
inline auto &Bunshou = dModPrint::state.Bunshou;
inline auto &BunshouChanged = dModPrint::state.BunshouChanged;
inline auto &SelBunshouName = dModPrint::state.SelBunshouName;
inline auto &SelBunshouText = dModPrint::state.SelBunshouText;
inline auto &SelBunshouFont = dModPrint::state.SelBunshouFont;
inline auto &PrinterFonts = dModPrint::state.PrinterFonts;
inline auto &PrinterFontCount = dModPrint::state.PrinterFontCount;
inline auto &InsatsuFont = dModPrint::state.InsatsuFont;
inline auto &DrawKind = dModPrint::state.DrawKind;
inline auto &InsatsuShumoku = dModPrint::state.InsatsuShumoku;
inline auto &InsatsuActive = dModPrint::state.InsatsuActive;
inline auto &DocStarted = dModPrint::state.DocStarted;
inline auto &BlankPending = dModPrint::state.BlankPending;
inline auto &DocFailed = dModPrint::state.DocFailed;
inline auto &UnprintedFiles = dModPrint::state.UnprintedFiles;
inline auto &OutputDeviceName = dModPrint::state.OutputDeviceName;
inline auto &PixelPerMM = dModPrint::state.PixelPerMM;
inline auto &CurFontName = dModPrint::state.CurFontName;
inline auto &OtfFont = dModPrint::state.OtfFont;
inline auto &FontWeight = dModPrint::state.FontWeight;
inline auto &CurColor = dModPrint::state.CurColor;
inline auto &InsatsuHoukou = dModPrint::state.InsatsuHoukou;
inline auto &Gaiji = dModPrint::state.Gaiji;
inline auto &GaijiCount = dModPrint::state.GaijiCount;
inline auto &GaijiIndex = dModPrint::state.GaijiIndex;
inline auto &LogFont = dModPrint::state.LogFont;
inline auto &GdiFontSelected = dModPrint::state.GdiFontSelected;
inline auto &MojiHeightPx = dModPrint::state.MojiHeightPx;
inline auto &MojiWidthPx = dModPrint::state.MojiWidthPx;
inline auto &BoldStyle = dModPrint::state.BoldStyle;

inline auto &OutputDevice = dModPrint::hooks.OutputDevice;
inline auto &MojiTemplateExpander = dModPrint::hooks.MojiTemplateExpander;
