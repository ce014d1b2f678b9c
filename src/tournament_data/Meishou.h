#pragma once
// Printed-name templates and the cleaning of the tournament and event names.
#include <QString>

// Expands a template: "&name" is a variable (GetVariable), "&大会名称-w1-w2" the cleaned
// tournament name without the listed words, "@a@&b@c" a chain of literal pieces and variables;
// anything else is returned unchanged.
QString ExpandMeishou(const QString &templ);

// The name without the words of TaikaiTrim (up to its first empty entry).
QString StripTaikaiWords(const QString &name);

// The name without the words of ShumokuTrim; the entry "()" cuts the name before its first
// bracket unless the bracket is its first character.
QString StripShumokuWords(const QString &name);
