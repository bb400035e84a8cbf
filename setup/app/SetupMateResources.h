#pragma once

// The setup program's icon group, also shown by the path confirmation window.
#define IDI_SETUPMATE 107
