#pragma once
// Certificate printing: the certificate definitions, the name-trimming words and the printer
// window's results.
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
    QString File;   // BasePath followed by the file name given in the definition
};

// One certificate definition.
struct TypShoujouDef {
    QString Name;            // display name
    QString Paper;           // value of the 用紙 key
    QString File;            // definition file without folder (list entries only)
    float OffX = 0;          // mm, last offset line
    float OffY = 0;
    int32_t MarkCount = 0;
    QList<TypShoujouMark> Mark;
    int32_t TextCount = 0;
    QList<TypMojiItem> Text;
    QList<bool> TextOn;      // per text item: print it
};

inline int32_t ShoujouDefCount = 0;
inline QList<TypShoujouDef> ShoujouDefList; // definitions found; only Name and File used
inline TypShoujouDef ShoujouDef;            // the loaded definition

// Words cut from the tournament and event names; "()" in ShumokuTrim cuts at the first bracket.
constexpr int TrimWordMax = 6;
inline std::array<QString, TrimWordMax> TaikaiTrim;
inline std::array<QString, TrimWordMax> ShumokuTrim;

inline bool YokoFont = false;     // the last font read is horizontal (no "@")
inline bool TeamNameUsed = false; // some text item is exactly "&チーム名"
inline QStringList CfgField;      // fields of the definition line being parsed
inline int32_t CfgFieldMax = 0;   // their highest index

// Printer window: preset and result of the print-setup dialog.
inline int32_t PrinterOrientation = 0; // 1 portrait, 2 landscape, 0 no preset
inline int32_t PrinterCopies = 0;      // 0 no preset
inline bool PrinterCancel = false;     // the last dialog was cancelled or failed

// Tournament chooser: it was left through キャンセル (the caller then ends the program).
inline bool TaikaiCancel = false;

// The print-setup dialog the printer window opens; nullptr = Qt's dialog on the output device.
class PrintSetupDialog;
inline PrintSetupDialog *PrinterDialog = nullptr;

// One certificate row: an event, or one league block of an event decided by its league alone.
struct TypNyushou {
    QString Name;                     // event name (block rows: & block name & "ブロック")
    int32_t ShumokuIndex = 0;
    int32_t BlockIndex = 0;           // 0 for a row of the whole event
    std::array<int32_t, 4> Winner{-1, -1, -1, -1}; // entry per place, -1 none
    std::array<QString, 4> Status;    // "未定", "未発行" or "発行済"
};

inline int32_t NyushouCount = 0;      // 0 = rows not built yet
inline QList<TypNyushou> Nyushou;

// Place names by place 0..3.
inline std::array<QString, 4> JuniName;
inline std::array<QString, 4> JuniNameA;
inline std::array<QString, 4> JuniName3;
inline std::array<QString, 4> JuniSuu;
inline std::array<QString, 4> JuniSuu1;
inline std::array<QString, 4> DaiJuni;

// Print options of the certificate window.
inline bool AllMembers = false;       // 全員: one sheet per member of a placed team
inline bool PlayersOnly = false;      // 選手のみ: only members of the divisions that play
inline int32_t MemberSelect = 0;      // 0 every member of a pair or trio, k only member k
inline std::array<int32_t, 2> TeamRange{1, 99}; // first and last team sheet printed, from 1
inline int32_t SheetsPerBatch = 9999; // sheets before the paper prompt

namespace dModShoujou {
void reset();
}
