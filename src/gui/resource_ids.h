#pragma once
// Resource identifiers shared by the resource script and the code. The map
// previews are RCDATA resources named after their picture (i_assimilation, ...).
#define IDI_VEXLAR 1
