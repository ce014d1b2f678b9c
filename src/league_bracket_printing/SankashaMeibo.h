#pragma once
// The participant roster (大会参加者名簿): every entry of the tournament as a ruled table inside
// a region, one table per run of consecutive events of the same sex, doubles pairs one to a row
// with their players' singles events beside them and the remaining singles two to a row; the
// same rows are written to 参加者名簿.csv in the data folder.
#include <QStringList>
#include <cstdint>

// Writes the entry exports, then prints the roster into the region (left, top, right, bottom)
// on the current page of the open job; further pages are begun as layout pages (page texts,
// counted in InsatsuPageCount). Entries without text are left out. The print style is borrowed
// in a PrintStyleScope and given back. A roster file that cannot be written goes to
// KumiawaseNotes.
void PrintSankashaMeibo(float x1, float y1, float x2, float y2);

// Prints one group from MeiboFuku and MeiboTan; groupNo counts the groups printed before. y is
// the current y in mm, in and out. Sets MeiboColX from the region's width (44 units) and puts
// MeiboTan's entries into MeiboFuku's rows: beside the same player in a pair, else two to a row.
// Group 0 begins with the title and the heading row at y1; a later group follows below y when
// it fits, else on a new page. The lines of the roster file are appended to file.
void PrintMeiboPage(float x1, float y1, float x2, float y2, int32_t groupNo, float &y,
                    QStringList &file);

// The heading row at y (its rule from x1 to xRight and the eight headings in the columns of
// MeiboColX, textOffset below y at size u) and its file line.
void PrintMeiboHeader(float x1, float xRight, float y, float textOffset, float u,
                      QStringList &file);
