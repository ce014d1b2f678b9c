#pragma once
// HTML pages of team ties: the link output of the league and bracket printers and the page
// style. Nothing in the programs switches the output on.
#include <QString>
#include <cstdint>

struct TypHtmlLink {
  bool On = false;    // the printers write a page for every team tie they draw
  QString IndexFile;  // the event's index page, open for the list style's link lines
  int32_t FileNo = 0; // the event's file number in the page names
  QString Prefix;     // put in front of every page name
};

namespace dModHtml {
struct State {
  TypHtmlLink HtmlLink;
  bool HtmListStyle = false; // tie pages as a list with a link line on the index page
};
inline State state;
inline void reset() { state = {}; }
} // namespace dModHtml

inline auto &HtmlLink = dModHtml::state.HtmlLink;
inline auto &HtmListStyle = dModHtml::state.HtmListStyle;
