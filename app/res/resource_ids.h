#pragma once
// Identifiers of the program's resources, shared by the resource script and the code. The tray
// icon's identifier doubles as the menu's resource identifier.

#define VELMORA_TRAY_ICON_ID 132
#define VELMORA_TRAY_MENU 132
#define VELMORA_ICON_AUTO_ON 133
#define VELMORA_ICON_AUTO_OFF 134

#define VELMORA_COMMAND_EXIT 32779
#define VELMORA_COMMAND_TOGGLE_AUTO 32783
