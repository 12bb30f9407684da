#pragma once

#include <QString>

// How a prize of `total` quotas is split into rounds of `eachDraw` (0 = not given).

// The number of rounds; it bounds the round numbers of designated winners and quota
// rules.
int roundCount(int total, int eachDraw);

// The plan in words, as the prize dialog shows it under its numbers.
QString roundPlanText(int total, int eachDraw);
