#pragma once
// The one place the current date and time are read, so that tests can fix the day.
#include <QDate>
#include <QDateTime>
#include <QString>

QDateTime Now();
QDate Today();

// Today written as the system's short date, yyyy/mm/dd.
QString TodayText();

// Fixes the clock at `at`; an invalid QDateTime returns to the system clock.
void SetNow(const QDateTime &at);
