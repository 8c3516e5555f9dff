#pragma once

#include <QList>

// One integer id, boxed: an item of a query window's id lists (and the id a filter
// dialog's check-list item carries).
class TInteger {
public:
    explicit TInteger(int value)
        : Value(value) {}

    int Value;
};

// A list of ids that owns its items.
using TIntegerList = QList<TInteger>;
