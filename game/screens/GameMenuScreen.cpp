/*
 * The helpers shared by the menu screens: one logs a layout part that is missing, and the other
 * offers or puts away a button, changing enabled and visible together and passing over a null one.
 */
#include "game/screens/GameMenuScreen.h"

#include "engine/Hge.h"
#include "framework/gui/BaseControl.h"

void LogMissingPart(const std::string& screen, const std::string& part) {
    hgeLog("Screen \"%s\": the layout lacks \"%s\"; left out", screen.c_str(), part.c_str());
}

void OfferControl(const GF::THolder<GF::HGENS::CBaseControl>& control, bool offered) {
    if (!control) return;
    control->SetEnabled(offered);
    control->SetVisible(offered);
}
