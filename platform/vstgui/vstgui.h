// The view toolkit in one include.
#pragma once

#include "AEffGUIEditor.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CControl.h"
#include "CDrawContext.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "COptionMenu.h"
#include "CParamDisplay.h"
#include "CTextLabel.h"
#include "CView.h"
#include "GuiTypes.h"
