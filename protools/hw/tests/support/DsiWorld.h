// Cards, DSPs and shells for the fake DSI.dll: the records are linked into the lists that the
// fake's GetCardList, GetDSPList and GetShellList hand out. Building one resets the fake.
#pragma once

#include <deque>

#include "FakeDsi.h"

// A packed record field by value (GoogleTest binds its arguments by reference, which a packed
// field cannot offer).
template <typename T>
T Copy(T value) {
    return value;
}

class DsiWorld {
public:
    DsiWorld() {
        ResetFakeDsi();
        FakeDsi().shells = &firstShell;
    }

    DsiCardRecord* AddCard(int32_t cardType) {
        cards.emplace_back();
        DsiCardRecord* card = &cards.back();
        card->cardType = cardType;
        if (cards.size() > 1) cards[cards.size() - 2].next = card;
        FakeDsi().cards = &cards.front();
        return card;
    }

    DsiDSPRecord* AddDSP(DsiCardRecord* card, int32_t position = 0, int32_t coreType = 0) {
        dsps.emplace_back();
        DsiDSPRecord* dsp = &dsps.back();
        dsp->card = card;
        dsp->position = position;
        dsp->coreType = coreType;
        dsp->loadedShell = &firstShell;
        if (dsps.size() > 1) dsps[dsps.size() - 2].next = dsp;
        FakeDsi().dsps = &dsps.front();
        return dsp;
    }

    std::deque<DsiCardRecord> cards;
    std::deque<DsiDSPRecord> dsps;
    DsiShellRecord firstShell = {};
};
