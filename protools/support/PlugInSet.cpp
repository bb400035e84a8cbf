/*
 * Counts live sets across every CSet instantiation and keeps the highest count reached in the
 * shared statistics.
 */
#include "PlugInSet.h"

int32_t CSetBase::s_liveSets = 0;
SSetStatistics CSetBase::s_statistics = {"Maximum # of CSet<T>", 0};

CSetBase::CSetBase() {
    if (++s_liveSets > s_statistics.maximum) s_statistics.maximum = s_liveSets;
}

CSetBase::~CSetBase() {
    --s_liveSets;
}
