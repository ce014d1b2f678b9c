#pragma once
// HTML pages of team ties for publishing results: the two teams (the winner first) with their
// results and every individual match with its players, games won and scores. One Shift_JIS file
// per tie, HTML 4.01 Transitional, lines ended by CR LF.
#include <QString>
#include <cstdint>

// The page of tie `taisen` (from 0) of block `block` of team event CurTeamShumoku, written to
// HtmlSuffix + `file` as a table; in the list style (HtmListStyle) WriteTeamTaisenHtmlList
// writes it instead. `noText` is the tie's number as shown and becomes TeamShiaiNo, by which the
// individual matches are found. A negative block, or a tie the team data do not hold, writes
// nothing. False when the page could not be written. `indexPage` is not used.
bool WriteTeamTaisenHtml(int32_t block, int32_t taisen, const QString &noText, const QString &file,
                         const QString &indexPage);

// The same tie as a list of lines, titled with the league block's name when the block belongs
// to the event's preliminary league. While HtmListStyle is on, a link line to the page is added
// to the event's index page (HtmlLink.IndexFile) first. False when a file could not be written.
bool WriteTeamTaisenHtmlList(int32_t block, int32_t taisen, const QString &noText,
                             const QString &file, const QString &indexPage);
