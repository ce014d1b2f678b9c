#pragma once
// The open tournament: header, events and entries (with their results part), organisations, options,
// folders, the settings that the tournament file decides, the suite configuration and the small
// shared lookup tables (schedule, draw records, furigana).
#include "shared/dModLeague.h"
#include "shared/dModPrint.h"
#include "shared/dModTournament.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// One entry of an event: a player, a pair, a trio or a team.
struct TypSankasha {
    QString ShumokuName;
    QString Hyouji;             // names, then clubs, joined by ","; may be a participant reference
    QString Group;              // sub-affiliation(s), different ones joined by "／"
    QString Extra;              // readings of the players, one per player, joined by ","
    int32_t Index = 0;          // own index for by-club entries, 0 for by-event entries
    bool Deleted = false;
    int32_t Bangou = -1;        // entry (draw) number from the file, -1 none
    int32_t ClubSeq = 0;        // 1, 2, 3 ... within a run of same-club lines; 0 alone
    int32_t TournamentLevel = 0; // knock-out progress: +L won at level L, -L lost there
};

// One applying organisation of the by-club list.
struct TypDantai {
    QString Name;
    int32_t Value = -1;
};

// One event: tournament part, then results part.
struct TypShumoku {
    QString Name;
    QString Ryakugou;           // abbreviation
    QString Sex;                // "男子", "女子" or "混合"
    QString Kind;               // "単", "複", "３人" or "団体"
    int32_t KumiawaseSuu = 0;   // draw size
    int32_t SankaSuu = 0;       // number of participants
    int32_t SankashaCount = 0;
    QList<TypSankasha> Sankasha;
    int32_t BangouBase = 0;     // entries of all earlier events
    int32_t MaxNameLen = 0;     // longest name field, in characters
    int32_t MaxClubLen = 0;     // longest club field, group part removed
    int32_t MaxGroupLen = 0;

    QString TaisenHoushiki;     // competition form; "リーグ戦" = league only
    int32_t HasYosenLeague = 0; // 1 when the event has a preliminary league
    TypLeague YosenLeague;      // all league blocks of the event, final league included
    int32_t YosenLeaguePage = 0; // layout page + 1, 0 none, 999 waiting for placement
    int32_t ShinshutsuCount = 0;
    QList<TypKesshouShinshutsusha> Shinshutsusha;
    int32_t HasKesshouLeague = 0; // 1 when the event has a final league
    int32_t TournamentCount = 0;
    QList<TypTournament> Tournament;
    int32_t ShokaisenIndex = -1; // first-round definition, -1 none
    int32_t TournamentPage = 0;  // same coding as YosenLeaguePage
    int32_t JouiPage = 0;        // page of the top-N bracket placement
    int32_t JouiCount = 0;       // N of that placement
    bool RallyPoint = false;
};

// The tournament header. The event table always holds at least one element.
struct TypTaikai {
    QString Name;
    QString Kaisaibi;           // yyyy.mm.dd, possibly followed by a "-" range part
    QString Kaijou;             // venue, from the results file
    QString Shikaku;            // entry qualification
    int32_t ShumokuCount = 0;
    QList<TypShumoku> Shumoku{TypShumoku{}};
    QString Shoujou;            // selected certificate definition
};

// One schedule entry; the three lists hold one item per match position.
struct TypNittei {
    QString Ryakugou;
    int32_t Bangou = 0;         // number after "-" in the key, 0 without
    int32_t Count = 0;
    QStringList Hiduke;         // dates
    QStringList Kaijou;         // venues
    QStringList Jikoku;         // times
};

// One draw record: texts printed beside a bracket slot.
struct TypCyusen {
    QString Ryakugou;
    int32_t Rank = 0;           // seed number of the slot
    QString Text2;
    QString Text3;
    QString Text4;
    QString Text5;
    QString Text6;
    QString Text7;
    QString Text8;
    QString Text9;
};

// One label-paper layout of the catalogue.
struct TypLabelSheet {
    QString Name;
    float Measure1 = 0;
    float Measure2 = 0;
    float Measure3 = 0;
    float Measure4 = 0;
    int32_t Columns = 0;
    int32_t Rows = 0;
    float Measure5 = 0;
    float Measure6 = 0;
    bool FreeSize = false;
};

// --- the open tournament ---
inline TypTaikai Taikai;
inline int16_t DantaiCount = 0;
inline QList<TypDantai> Dantai{TypDantai{}};
inline int32_t OptionCount = 0;
inline QStringList Options;          // tested only through IsOption
inline QString BasePath;             // program folder, ends in "/"
inline QString DataPath;             // data folder, ends in "/"
inline QString TaikaiFile;           // relative to DataPath
inline bool TaikaiDirty = false;     // data differ from the file
inline QString KyoukaiName;          // association name
inline QString KaichouName;          // association president
inline QString DefaultShoujou;       // certificate definition when the file names none
inline QString NitteiFile;           // schedule file, relative to DataPath
inline int32_t CurShumoku = 0;       // current event
inline int32_t CurSankasha = 0;      // current entry within the current event
inline QString CurGroup;             // group of the entry the last reference resolution reached
inline bool UserErrorContinue = false; // a click on the changed-results warning continues
inline bool RyakugouHyouji = false;  // print event abbreviations
inline bool DelBla = false;          // names are cut at their first bracket
inline bool ZenkakuNames = false;    // by-club participant texts are made full width
inline bool CutGakkou = false;       // drop a trailing "学校" from team names
inline int32_t SexKindPos = 0;       // 1-based position of the sex-and-kind code in abbreviations
inline int32_t SexKindEnd = 0;

// --- settings the header section decides ---
inline QString BlockLabel;           // word for a league group
inline QString YosenLabel;           // word for the preliminary stage
inline QString LeagueJuniHantei;     // league ranking method
inline int32_t LeagueMeisaiMode = 0;
inline QString LeagueNameColumn;     // "姓" or "姓名"
inline QString LeagueLeftColumn;     // "所属", "グループ" or "所属グループ"
inline int16_t LeagueMikanJuni = 0;  // 0 hides the ranks of unfinished blocks
inline QString KesshouLabel;         // caption of the final round
inline bool SeedHyouji = false;      // number bracket entries by seed
inline bool ShozokuHyouji = false;   // print clubs beside names
inline bool JunbanHyouji = false;    // number bracket entries in order
inline bool ShozokuNaiJunban = false; // number entries within their club
inline int32_t ShumokuTournamentNo = 0; // copied into TournamentNo of each new bracket
inline int32_t Bilingual = 0;        // bilingual bracket print, 0 or 1

// --- suite configuration ---
inline QString SankashaShubetsu;     // grouping of the participant list printout
inline QString SelectList;           // names printed in the special font, "-----" = nobody
inline float GridGapX1 = 0;          // mm between grid columns, fewer than three columns
inline float GridGapX2 = 0;          // three or more columns
inline float GridGapY1 = 0;          // mm between grid rows, fewer than five rows
inline float GridGapY2 = 0;          // five or more rows
inline QString UserName;             // first field of User.dat
inline QString HtmlSuffix;           // put in front of the HTML tie page names
inline int32_t LabelSheetCount = 0;
inline QList<TypLabelSheet> LabelSheet;
inline bool LabelSheetReady = false;

// --- results file of the open tournament ---
inline QString KaiVersion;           // value of its "Ver" line, "" for an old file
inline int32_t KaiReadOnly = 0;      // 1 read-only
inline QString HozonJikoku;          // save time of the print-control data, yyyy/mm/dd hh:mm

// --- game-format code, decoded by SplitPointCode ---
inline int32_t GamePoint = 0;        // points that win a game
inline int32_t GameCount = 0;        // most games of a match
inline int32_t MaxPoint = 0;         // cap of a game's points
inline bool RallyPoint = false;      // rally-point flag handed to SplitPointCode

// --- schedule, draw records and furigana ---
inline int32_t NitteiCount = 0;
inline QList<TypNittei> Nittei;
inline int32_t CyusenCount = 0;
inline QList<TypCyusen> Cyusen;
inline int32_t FuriganaCount = 0;    // the table exists only while the furigana file is read
inline QList<TypNameValue> Furigana;

// Values of the start-up and the configuration that a tournament file may override, kept so that
// every tournament load starts from them (SaveConfigDefaults, tournament_data/TaikaiFile.h).
struct TypConfigDefaults {
    bool Saved = false;
    QString KyoukaiName;
    QString KaichouName;
    QString DefaultShoujou;
    QString LeagueJuniHantei;
    QString YosenLabel;
    bool ZenkakuNames = false;
    bool DelBla = false;
    int16_t LeagueMikanJuni = 0;
    QList<TypNameValue> Variable;
    int32_t VariableCount = 0;
};
inline TypConfigDefaults ConfigDefaults;

// The participant-reference resolver (text, extra in/out) that the name routines below the results
// layer call; the results library installs it. While none is installed a text stays as it is.
using SankashaRefResolverFn = QString (*)(const QString &text, QString &extra);
inline SankashaRefResolverFn SankashaRefResolver = nullptr;

namespace dModTaikai {
void reset();
}
