#pragma once
// The open tournament: header, events and entries (with their results part), organisations,
// options, folders, the settings that the tournament file decides, the suite configuration and the
// small shared lookup tables (schedule, draw records, furigana).
#include "shared/dModLeague.h"
#include "shared/dModPrint.h"
#include "shared/dModTournament.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// One entry of an event: a player, a pair, a trio or a team.
struct TypSankasha {
  QString ShumokuName;
  QString Hyouji;    // names, then clubs, joined by ","; may be a participant reference
  QString Group;     // sub-affiliation(s), different ones joined by "／"
  QString Extra;     // readings of the players, one per player, joined by ","
  int32_t Index = 0; // own index for by-club entries, 0 for by-event entries
  bool Deleted = false;
  int32_t Bangou = -1;         // entry (draw) number from the file, -1 none
  int32_t ClubSeq = 0;         // 1, 2, 3 ... within a run of same-club lines; 0 alone
  int32_t TournamentLevel = 0; // knock-out progress: +L won at level L, -L lost there
};

// A line of the by-club list marked 削除: not loaded, but kept for the rewrite of the file in
// its place among its event's entries.
struct TypSakujoSankasha {
  int32_t Shumoku = 0;  // event index
  int32_t Position = 0; // entries of the event loaded before it
  TypSankasha Sankasha;
};

// One applying organisation of the by-club list.
struct TypDantai {
  QString Name;
  int32_t Value = -1;
};

// One event: tournament part, then results part.
struct TypShumoku {
  QString Name;
  QString Ryakugou;         // abbreviation
  QString Sex;              // "男子", "女子" or "混合"
  QString Kind;             // "単", "複", "３人" or "団体"
  int32_t KumiawaseSuu = 0; // draw size
  int32_t SankaSuu = 0;     // number of participants
  int32_t SankashaCount = 0;
  QList<TypSankasha> Sankasha;
  int32_t BangouBase = 0; // entries of all earlier events
  int32_t MaxNameLen = 0; // longest name field, in characters
  int32_t MaxClubLen = 0; // longest club field, group part removed
  int32_t MaxGroupLen = 0;

  QString TaisenHoushiki;      // competition form; "リーグ戦" = league only
  int32_t HasYosenLeague = 0;  // 1 when the event has a preliminary league
  TypLeague YosenLeague;       // all league blocks of the event, final league included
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
  QString Kaisaibi; // yyyy.mm.dd, possibly followed by a "-" range part
  QString Kaijou;   // venue, from the results file
  QString Shikaku;  // entry qualification
  int32_t ShumokuCount = 0;
  QList<TypShumoku> Shumoku{TypShumoku{}};
  QString Shoujou; // selected certificate definition
};

// One schedule entry; the three lists hold one item per match position.
struct TypNittei {
  QString Ryakugou;
  int32_t Bangou = 0; // number after "-" in the key, 0 without
  int32_t Count = 0;
  QStringList Hiduke; // dates
  QStringList Kaijou; // venues
  QStringList Jikoku; // times
};

// One draw record: texts printed beside a bracket slot.
struct TypCyusen {
  QString Ryakugou;
  int32_t Rank = 0; // seed number of the slot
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
  // What a results file may set (page texts, score display, page choice), restored before the
  // next results file is read.
  std::array<TypMojiItem, PageMojiMax> PageMoji{};
  int32_t PageMojiCount = 0;
  std::array<bool, PageMojiMax> PageMojiAllPages{};
  QString PageMojiFont;
  int32_t FirstPageNo = 0;
  int32_t PointHyouji = 0;
  int32_t PageSelect = 0;
  int32_t PageFrom = 0;
  int32_t PageTo = 0;
};

// Resolves a participant reference: the text of entry `owner` of event `shumoku` in, the resolved
// text out; extra and group in/out.
using SankashaRefResolverFn = QString (*)(const QString &text, int32_t shumoku, int32_t owner,
                                          QString &extra, QString &group);

namespace dModTaikai {
struct State {
  // --- the open tournament ---
  TypTaikai Taikai;
  int16_t DantaiCount = 0;
  QList<TypDantai> Dantai{TypDantai{}};
  int32_t OptionCount = 0;
  QStringList Options;                     // tested only through IsOption
  QString BasePath;                        // program folder, ends in "/"
  QString DataPath;                        // data folder, ends in "/"
  QString TaikaiFile;                      // relative to DataPath
  bool TaikaiDirty = false;                // data differ from the file
  QByteArray TaikaiBytes;                  // the file as the last pass read it, byte for byte
  QList<TypSakujoSankasha> SakujoSankasha; // deleted by-club lines of the last pass
  QString KyoukaiName;                     // association name
  QString KaichouName;                     // association president
  QString DefaultShoujou;                  // certificate definition when the file names none
  QString NitteiFile;                      // schedule file, relative to DataPath
  int32_t CurShumoku = 0;                  // current event
  int32_t CurSankasha = 0;                 // current entry within the current event
  QString CurGroup;               // group of the entry the last reference resolution reached
  bool UserErrorContinue = false; // a click on the changed-results warning continues
  bool RyakugouHyouji = false;    // print event abbreviations
  bool DelBla = false;            // names are cut at their first bracket
  bool ZenkakuNames = false;      // by-club participant texts are made full width
  bool CutGakkou = false;         // drop a trailing "学校" from team names
  int32_t SexKindPos = 0;         // 1-based position of the sex-and-kind code in abbreviations
  int32_t SexKindEnd = 0;

  // --- settings the header section decides ---
  QString BlockLabel;       // word for a league group
  QString YosenLabel;       // word for the preliminary stage
  QString LeagueJuniHantei; // league ranking method
  int32_t LeagueMeisaiMode = 0;
  QString LeagueNameColumn;        // "姓" or "姓名"
  QString LeagueLeftColumn;        // "所属", "グループ" or "所属グループ"
  int16_t LeagueMikanJuni = 0;     // 0 hides the ranks of unfinished blocks
  QString KesshouLabel;            // caption of the final round
  bool SeedHyouji = false;         // number bracket entries by seed
  bool ShozokuHyouji = false;      // print clubs beside names
  bool JunbanHyouji = false;       // number bracket entries in order
  bool ShozokuNaiJunban = false;   // number entries within their club
  int32_t ShumokuTournamentNo = 0; // copied into TournamentNo of each new bracket
  int32_t Bilingual = 0;           // bilingual bracket print, 0 or 1

  // --- suite configuration ---
  QString SankashaShubetsu; // grouping of the participant list printout
  QString SelectList;       // names printed in the special font, "-----" = nobody
  float GridGapX1 = 0;      // mm between grid columns, fewer than three columns
  float GridGapX2 = 0;      // three or more columns
  float GridGapY1 = 0;      // mm between grid rows, fewer than five rows
  float GridGapY2 = 0;      // five or more rows
  QString UserName;         // first field of User.dat
  QString HtmlSuffix;       // put in front of the HTML tie page names
  int32_t LabelSheetCount = 0;
  QList<TypLabelSheet> LabelSheet;
  bool LabelSheetReady = false;

  // --- results file of the open tournament ---
  QString KaiVersion;       // value of its "Ver" line, "" for an old file
  int32_t KaiReadOnly = 0;  // 1 read-only
  QString HozonJikoku;      // save time of the print-control data, yyyy/mm/dd hh:mm
  int64_t KaiTableRows = 0; // table rows its counts have made so far (TakeKaiTableRows)

  // --- game-format code, decoded by SplitPointCode ---
  int32_t GamePoint = 0;   // points that win a game
  int32_t GameCount = 0;   // most games of a match
  int32_t MaxPoint = 0;    // cap of a game's points
  bool RallyPoint = false; // rally-point flag handed to SplitPointCode

  // --- schedule, draw records and furigana ---
  int32_t NitteiCount = 0;
  QList<TypNittei> Nittei;
  int32_t CyusenCount = 0;
  QList<TypCyusen> Cyusen;
  int32_t FuriganaCount = 0; // the table exists only while the furigana file is read
  QList<TypNameValue> Furigana;

  // Values to restore on every tournament load.
  TypConfigDefaults ConfigDefaults;
};
inline State state;
inline void reset() { state = {}; }

// Set once by the program's start-up (or by tests); a reset keeps them.
struct Hooks {
  // The participant-reference resolver that the name routines below the results layer call.
  // InstallProgramHooks, at the program's start, points it at ResolveEntrantRef of the results
  // library; while none is installed a text stays as it is.
  SankashaRefResolverFn SankashaRefResolver = nullptr;
  // The window that warns of a changed results file (SetUserErrorWindow); empty shows nothing.
  std::function<void()> WarnChangedKai;
  // The clock the date routines read (SetNow); invalid = the system clock.
  QDateTime FixedNow;
  // Shows the tournament chooser modally; empty = the chooser window. After it, either a
  // tournament is loaded or TaikaiCancel is set.
  std::function<void()> ShowTaikaiChooser;
  // Loads a tournament file (relative to DataPath) chosen in the chooser; empty = ReadTaikaiFile.
  std::function<void(const QString &file)> LoadTaikaiHook;
  // The lock that marks a running copy, held to the end of the process, and the folder of the
  // programs' lock files; "" = the temporary folder.
  std::unique_ptr<QLockFile> InstanceLock;
  QString InstanceLockFolder;
};
inline Hooks hooks;
} // namespace dModTaikai

inline auto &Taikai = dModTaikai::state.Taikai;
inline auto &DantaiCount = dModTaikai::state.DantaiCount;
inline auto &Dantai = dModTaikai::state.Dantai;
inline auto &OptionCount = dModTaikai::state.OptionCount;
inline auto &Options = dModTaikai::state.Options;
inline auto &BasePath = dModTaikai::state.BasePath;
inline auto &DataPath = dModTaikai::state.DataPath;
inline auto &TaikaiFile = dModTaikai::state.TaikaiFile;
inline auto &TaikaiDirty = dModTaikai::state.TaikaiDirty;
inline auto &TaikaiBytes = dModTaikai::state.TaikaiBytes;
inline auto &SakujoSankasha = dModTaikai::state.SakujoSankasha;
inline auto &KyoukaiName = dModTaikai::state.KyoukaiName;
inline auto &KaichouName = dModTaikai::state.KaichouName;
inline auto &DefaultShoujou = dModTaikai::state.DefaultShoujou;
inline auto &NitteiFile = dModTaikai::state.NitteiFile;
inline auto &CurShumoku = dModTaikai::state.CurShumoku;
inline auto &CurSankasha = dModTaikai::state.CurSankasha;
inline auto &CurGroup = dModTaikai::state.CurGroup;
inline auto &UserErrorContinue = dModTaikai::state.UserErrorContinue;
inline auto &RyakugouHyouji = dModTaikai::state.RyakugouHyouji;
inline auto &DelBla = dModTaikai::state.DelBla;
inline auto &ZenkakuNames = dModTaikai::state.ZenkakuNames;
inline auto &CutGakkou = dModTaikai::state.CutGakkou;
inline auto &SexKindPos = dModTaikai::state.SexKindPos;
inline auto &SexKindEnd = dModTaikai::state.SexKindEnd;
inline auto &BlockLabel = dModTaikai::state.BlockLabel;
inline auto &YosenLabel = dModTaikai::state.YosenLabel;
inline auto &LeagueJuniHantei = dModTaikai::state.LeagueJuniHantei;
inline auto &LeagueMeisaiMode = dModTaikai::state.LeagueMeisaiMode;
inline auto &LeagueNameColumn = dModTaikai::state.LeagueNameColumn;
inline auto &LeagueLeftColumn = dModTaikai::state.LeagueLeftColumn;
inline auto &LeagueMikanJuni = dModTaikai::state.LeagueMikanJuni;
inline auto &KesshouLabel = dModTaikai::state.KesshouLabel;
inline auto &SeedHyouji = dModTaikai::state.SeedHyouji;
inline auto &ShozokuHyouji = dModTaikai::state.ShozokuHyouji;
inline auto &JunbanHyouji = dModTaikai::state.JunbanHyouji;
inline auto &ShozokuNaiJunban = dModTaikai::state.ShozokuNaiJunban;
inline auto &ShumokuTournamentNo = dModTaikai::state.ShumokuTournamentNo;
inline auto &Bilingual = dModTaikai::state.Bilingual;
inline auto &SankashaShubetsu = dModTaikai::state.SankashaShubetsu;
inline auto &SelectList = dModTaikai::state.SelectList;
inline auto &GridGapX1 = dModTaikai::state.GridGapX1;
inline auto &GridGapX2 = dModTaikai::state.GridGapX2;
inline auto &GridGapY1 = dModTaikai::state.GridGapY1;
inline auto &GridGapY2 = dModTaikai::state.GridGapY2;
inline auto &UserName = dModTaikai::state.UserName;
inline auto &HtmlSuffix = dModTaikai::state.HtmlSuffix;
inline auto &LabelSheetCount = dModTaikai::state.LabelSheetCount;
inline auto &LabelSheet = dModTaikai::state.LabelSheet;
inline auto &LabelSheetReady = dModTaikai::state.LabelSheetReady;
inline auto &KaiVersion = dModTaikai::state.KaiVersion;
inline auto &KaiReadOnly = dModTaikai::state.KaiReadOnly;
inline auto &HozonJikoku = dModTaikai::state.HozonJikoku;
inline auto &KaiTableRows = dModTaikai::state.KaiTableRows;
inline auto &GamePoint = dModTaikai::state.GamePoint;
inline auto &GameCount = dModTaikai::state.GameCount;
inline auto &MaxPoint = dModTaikai::state.MaxPoint;
inline auto &RallyPoint = dModTaikai::state.RallyPoint;
inline auto &NitteiCount = dModTaikai::state.NitteiCount;
inline auto &Nittei = dModTaikai::state.Nittei;
inline auto &CyusenCount = dModTaikai::state.CyusenCount;
inline auto &Cyusen = dModTaikai::state.Cyusen;
inline auto &FuriganaCount = dModTaikai::state.FuriganaCount;
inline auto &Furigana = dModTaikai::state.Furigana;
inline auto &ConfigDefaults = dModTaikai::state.ConfigDefaults;

inline auto &SankashaRefResolver = dModTaikai::hooks.SankashaRefResolver;
inline auto &ShowTaikaiChooser = dModTaikai::hooks.ShowTaikaiChooser;
inline auto &LoadTaikaiHook = dModTaikai::hooks.LoadTaikaiHook;
inline auto &InstanceLockFolder = dModTaikai::hooks.InstanceLockFolder;
