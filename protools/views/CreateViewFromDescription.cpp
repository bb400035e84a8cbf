/*
 * Builds a custom view from one dialog item record. It parses the description, makes the view with
 * the kind's factory, and copies in the record's enabled flag, frame and record. The view then
 * reads its own arguments. parsed becomes true only when a view is returned.
 */
#include <new>

#include "CCustomView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "ViewDescription.h"

CCustomView* CreateViewFromDescription(const uint8_t* record, bool& parsed) {
    parsed = false;
    ViewParseState state(record);
    // A description that does not parse gives null with parsed false, not an error.
    if (!ParseViewDescription(state)) return nullptr;

    ViewFactory factory = state.GetViewKindNode()->factory;
    ThrowIfNil(reinterpret_cast<const void*>(factory));
    CCustomView* view = factory();
    ThrowIfNil(view);

    try {
        if (!DialogItem::IsDisabled(record)) view->SetEnabled(true);
        view->SetFrame(DialogItem::ReadRect(record));
        view->SetResourceRecord(record);
    } catch (...) {
        delete view;
        throw;
    }
    try {
        view->ReadDescription(state);
    } catch (...) {
        delete view;
        return nullptr;
    }
    parsed = true;
    return view;
}
