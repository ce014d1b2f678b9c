#pragma once
// The booklet layout: its pages, their regions and the placements in them, as the results file
// holds them, the layout editor changes them and the layout print prints them; the page forms
// of a bracket region; and the state of the layout editor.
#include "shared/dModPrint.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// One placement in a region.
struct TypHaichi {
  QString Kind; // "リーグ", "トーナメント", "上位", "文字列" or "参加者名簿"
  QString Name; // template name of a text placement, "参加者名簿" for the roster
  TypMojiBlock Block;        // the lines of a text placement
  int32_t ShumokuIndex = -1; // event of a league or bracket placement, -1 none
  int32_t TopNMinus1 = 0;    // N-1 of a top-N bracket
};

// One rectangular region of a layout page; edges in mm as entered (not ordered).
struct TypRyoiki {
  float X1 = 0;
  float X2 = 0;
  float Y1 = 0;
  float Y2 = 0;
  int32_t BunkatsuH = 0;      // grid columns (below 1 counts as 1)
  int32_t BunkatsuV = 0;      // grid rows
  int32_t TournamentForm = 0; // page-division code 0..5
  int32_t HaichiCount = 0;
  QList<TypHaichi> Haichi;
  bool Deleted = false; // kept in the list, skipped by drawing and printing
};

// One layout page.
struct TypInsatsuPage {
  int32_t RyoikiCount = 0; // deleted regions included
  QList<TypRyoiki> Ryoiki;
  std::array<bool, PageMojiMax> PageMojiOn{}; // page text i printed on this page
  bool InsatsuOn = false;                     // printed by the layout print
};

// The print-control data of the booklet layout.
struct TypInsatsuSeigyo {
  QString Youshi;       // paper name
  float PaperWidth = 0; // mm
  float PaperHeight = 0;
  float MarginLeft = 0;
  float MarginRight = 0;
  float MarginTop = 0;
  float MarginBottom = 0;
  int32_t PointHyouji = 0; // score display mode 0..3
  int32_t PageSelect = 0;  // 0 all pages, 1 range, 2 picked pages
  int32_t PageFrom = 0;    // counted from 1
  int32_t PageTo = 0;
  int32_t PageCount = 0;       // pages in use
  QList<TypInsatsuPage> Pages; // PageCount + 1 elements once initialised; the last is empty
};

// The page form of a bracket region, by its code (TypRyoiki.TournamentForm): its name in the
// results file, the page mode its bracket is printed in, and the pages the bracket takes.
struct TypPageForm {
  QString Name;
  QString Mode;
  int32_t Pages = 1;
};
inline const std::array<TypPageForm, 6> PageForms = {{
    {QStringLiteral("左"), QStringLiteral("左"), 1},
    {QStringLiteral("左右"), QStringLiteral("左右"), 1},
    {QStringLiteral("２頁"), QStringLiteral("左右"), 2},
    {QStringLiteral("４頁"), QStringLiteral("左右"), 4},
    {QStringLiteral("８頁"), QStringLiteral("左右"), 8},
    {QStringLiteral("１６頁"), QStringLiteral("左右"), 16},
}};

// The form of a code; null for a code no form has.
inline const TypPageForm *PageFormOf(int32_t code) {
  return code >= 0 && code < int32_t(PageForms.size()) ? &PageForms[size_t(code)] : nullptr;
}

namespace dModLayout {
struct State {
  // The print-control data of the booklet layout.
  TypInsatsuSeigyo InsatsuSeigyo;
  int32_t CurPage = 0;    // page shown in the layout editor
  int32_t CurRyoiki = -1; // selected region of that page, -1 none
  // The template shown in the text-template dialog (storage index); the dialog reopens on it.
  int32_t CurBunshou = 0;
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModLayout

inline auto &InsatsuSeigyo = dModLayout::state.InsatsuSeigyo;
inline auto &CurPage = dModLayout::state.CurPage;
inline auto &CurRyoiki = dModLayout::state.CurRyoiki;
inline auto &CurBunshou = dModLayout::state.CurBunshou;
