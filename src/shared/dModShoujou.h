#pragma once
// Certificate printing: the certificate definitions, the name-trimming words
// and the printer window's results.
#include "shared/dModPrint.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// One image of a certificate definition; mm, offsets applied.
struct TypShoujouMark {
  float X = 0;
  float Y = 0;
  float W = 0;
  float H = 0;
  QString File; // BasePath followed by the file name given in the definition
};

// One certificate definition.
struct TypShoujouDef {
  QString Name;   // display name
  QString Paper;  // value of the 用紙 key
  QString File;   // definition file without folder (list entries only)
  float OffX = 0; // mm, last offset line
  float OffY = 0;
  int32_t MarkCount = 0;
  QList<TypShoujouMark> Mark;
  int32_t TextCount = 0;
  QList<TypMojiItem> Text;
  QList<bool> TextOn; // per text item: print it
};

// Words cut from the tournament and event names.
constexpr int TrimWordMax = 6;

// One certificate row: an event, or one league block of an event decided by its
// league alone.
struct TypNyushou {
  QString Name; // event name (block rows: & block name & "ブロック")
  int32_t ShumokuIndex = 0;
  int32_t BlockIndex = 0;                        // 0 for a row of the whole event
  std::array<int32_t, 4> Winner{-1, -1, -1, -1}; // entry per place, -1 none
  std::array<QString, 4> Status;                 // "未定", "未発行" or "発行済"
};

// The print-setup dialog of the printer window, replaceable by tests.
class PrintSetupDialog;

namespace dModShoujou {
struct State {
  int32_t ShoujouDefCount = 0;
  QList<TypShoujouDef> ShoujouDefList; // definitions found; only Name and File used
  TypShoujouDef ShoujouDef;            // the loaded definition

  // Words cut from the tournament and event names; "()" in ShumokuTrim cuts at
  // the first bracket.
  std::array<QString, TrimWordMax> TaikaiTrim;
  std::array<QString, TrimWordMax> ShumokuTrim;

  bool YokoFont = false;     // the last font read is horizontal (no "@")
  bool TeamNameUsed = false; // some text item is exactly "&チーム名"
  QStringList CfgField;      // fields of the definition line being parsed
  int32_t CfgFieldMax = 0;   // their highest index
  // The variables the loaded definition's "&" lines set, in order of first
  // setting; the next load gives them back their earlier values before it reads
  // its own file.
  QList<TypBorrowedVariable> CfgVariables;

  // Printer window: preset and result of the print-setup dialog.
  int32_t PrinterOrientation = 0; // 1 portrait, 2 landscape, 0 no preset
  int32_t PrinterCopies = 0;      // 0 no preset
  bool PrinterCancel = false;     // the last dialog was cancelled or failed

  // Tournament chooser: it was left through キャンセル (the caller then ends
  // the program).
  bool TaikaiCancel = false;

  int32_t NyushouCount = 0; // 0 = rows not built yet
  QList<TypNyushou> Nyushou;

  // Place names by place 0..3.
  std::array<QString, 4> JuniName;
  std::array<QString, 4> JuniNameA;
  std::array<QString, 4> JuniName3;
  std::array<QString, 4> JuniSuu;
  std::array<QString, 4> JuniSuu1;
  std::array<QString, 4> DaiJuni;

  // Print options of the certificate window.
  bool AllMembers = false;                 // 全員: one sheet per member of a placed team
  bool PlayersOnly = false;                // 選手のみ: only members of the divisions that play
  int32_t MemberSelect = 0;                // 0 every member of a pair or trio, k only member k
  std::array<int32_t, 2> TeamRange{1, 99}; // first and last team sheet printed, from 1
  int32_t SheetsPerBatch = 9999;           // sheets before the paper prompt
};
inline State state;
inline void reset() { state = {}; }

// Installed by the program or by tests; a reset keeps them.
struct Hooks {
  // The print-setup dialog the printer window opens; nullptr = Qt's dialog on
  // the output device.
  PrintSetupDialog *PrinterDialog = nullptr;
};
inline Hooks hooks;
} // namespace dModShoujou

inline auto &ShoujouDefCount = dModShoujou::state.ShoujouDefCount;
inline auto &ShoujouDefList = dModShoujou::state.ShoujouDefList;
inline auto &ShoujouDef = dModShoujou::state.ShoujouDef;
inline auto &TaikaiTrim = dModShoujou::state.TaikaiTrim;
inline auto &ShumokuTrim = dModShoujou::state.ShumokuTrim;
inline auto &YokoFont = dModShoujou::state.YokoFont;
inline auto &TeamNameUsed = dModShoujou::state.TeamNameUsed;
inline auto &CfgField = dModShoujou::state.CfgField;
inline auto &CfgFieldMax = dModShoujou::state.CfgFieldMax;
inline auto &CfgVariables = dModShoujou::state.CfgVariables;
inline auto &PrinterOrientation = dModShoujou::state.PrinterOrientation;
inline auto &PrinterCopies = dModShoujou::state.PrinterCopies;
inline auto &PrinterCancel = dModShoujou::state.PrinterCancel;
inline auto &TaikaiCancel = dModShoujou::state.TaikaiCancel;
inline auto &NyushouCount = dModShoujou::state.NyushouCount;
inline auto &Nyushou = dModShoujou::state.Nyushou;
inline auto &JuniName = dModShoujou::state.JuniName;
inline auto &JuniNameA = dModShoujou::state.JuniNameA;
inline auto &JuniName3 = dModShoujou::state.JuniName3;
inline auto &JuniSuu = dModShoujou::state.JuniSuu;
inline auto &JuniSuu1 = dModShoujou::state.JuniSuu1;
inline auto &DaiJuni = dModShoujou::state.DaiJuni;
inline auto &AllMembers = dModShoujou::state.AllMembers;
inline auto &PlayersOnly = dModShoujou::state.PlayersOnly;
inline auto &MemberSelect = dModShoujou::state.MemberSelect;
inline auto &TeamRange = dModShoujou::state.TeamRange;
inline auto &SheetsPerBatch = dModShoujou::state.SheetsPerBatch;

inline auto &PrinterDialog = dModShoujou::hooks.PrinterDialog;
