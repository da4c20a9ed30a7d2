/*
 * Holds three parallel tables that give each menu entry its program, its text and its picture
 * path. One index selects the same episode in all of them, so a row added, removed or moved in one
 * table needs the same edit in the others. The menu reads texts and pictures by that index and
 * stores it as the selection. The header must stay included: its extern declarations give these
 * const arrays external linkage, which C++ would otherwise deny them.
 */
#include "episode_table.h"

// The programs of the outside episodes are data of the installation; only the folder
// scheme (episodes/ep<label>/) and the two rows built here (ep3, ep16) are fixed.
const char* const episode_executables[EPISODE_COUNT] = {
    "episodes/ep1/Ep1.exe",      "episodes/ep2/Ep2.exe",   "episodes/ep3/Tarnby.exe",
    "episodes/ep4/Ep4.exe",      "episodes/ep5/Ep5.exe",   "episodes/ep6/Ep6.exe",
    "episodes/ep7/Ep7.exe",      "episodes/ep8/Ep8.exe",   "episodes/ep9/Ep9.exe",
    "episodes/ep10/Ep10.exe",    "episodes/ep11/Ep11.exe", "episodes/ep12/Ep12.exe",
    "episodes/ep13/Ep13.exe",    "episodes/ep14/Ep14.exe", "episodes/ep15/game/Ep15.exe",
    "episodes/ep16/Velloch.exe", "episodes/ep17/Ep17.exe", "episodes/ep18/Ep18.exe",
    "episodes/ep19/Ep19.exe",    "episodes/ep20/Ep20.exe", "episodes/ep20b/Ep20b.exe",
    "episodes/ep21/Ep21.exe",    "episodes/ep22/Ep22.exe", "episodes/ep23/Ep23.exe",
    "episodes/ep24/Ep24.exe",    "episodes/ep25/Ep25.exe",
};

#define EPISODE_AUTHOR "An Ostravel episode"
// Joins adjacent literals at compile time, so label and controls must be string literals, not
// variables. Label "4" gives "EPISODE 4", the author line, an empty line and then the controls.
#define EPISODE_TEXT(label, controls) "EPISODE " label "\n" EPISODE_AUTHOR "\n\n" controls

// The label is not always the index plus one: index 19 is "20", index 20 is "20B", and from 21 to
// 25 index and label agree. Longer texts are split over several literals in the source, but only
// the \n characters break the line on screen.
const char* const episode_texts[EPISODE_COUNT] = {
    EPISODE_TEXT("1", "WASD to move, SHIFT\nto run, mouse to look\nand interact."),
    EPISODE_TEXT("2",
                 "Left/right to move while\nno element is selected,\nclick to select element,\n"
                 "left/right to change\ndescriptor, up/down to\nchange element."),
    EPISODE_TEXT("3", "CURSOR keys to move.\nZ to fire. X to interact.\nSPACE to skip dialogue."),
    EPISODE_TEXT("4", "CURSOR keys to move."),
    EPISODE_TEXT("5", "CURSOR keys to move\nand interact."),
    EPISODE_TEXT("6",
                 "WASD/CURSOR keys and\nmouse to move, left-click\nor E to move time\n"
                 "forward, right-click or\nQ to move time backward."),
    EPISODE_TEXT("7", "SPACE to interact."),
    EPISODE_TEXT("8", "CURSOR keys to move."),
    EPISODE_TEXT("9", "CURSOR keys to move."),
    EPISODE_TEXT("10",
                 "CURSOR keys or WASD\nto move, can use Z to\njump as well. Press R to\n"
                 "restart a level if stuck."),
    EPISODE_TEXT("11", "CURSOR keys and mouse\nto move."),
    EPISODE_TEXT("12", "CURSOR keys to move,\nSPACE to interact."),
    EPISODE_TEXT("13", "Use the mouse to look\nat things."),
    EPISODE_TEXT("14", "Mouse and WASD/CURSOR\nkeys to move, click\nto interact."),
    EPISODE_TEXT("15", "Click to advance\nthe story."),
    EPISODE_TEXT("16", "Move computer mouse /\nclick left button /\nclick right button."),
    EPISODE_TEXT("17", "CURSOR keys to interact."),
    EPISODE_TEXT("18", "WASD to move."),
    EPISODE_TEXT("19", "SPACE to advance story."),
    EPISODE_TEXT("20", "CURSOR keys to move."),
    EPISODE_TEXT("20B", "SPACE to advance text,\nmouse to move."),
    EPISODE_TEXT("21", "Mouse to move."),
    EPISODE_TEXT("22", "Click to interact."),
    EPISODE_TEXT("23", "CURSOR keys to move,\nSPACE to shoot."),
    EPISODE_TEXT("24",
                 "CURSOR keys to move.\nHold SPACE while on top\nof a bubble and press\n"
                 "CURSOR keys to\nredirect it."),
    EPISODE_TEXT("25", "Mouse click or SPACE."),
};

// episode_menu_open passes row k to preview_load and keeps the result as preview k, which moves
// with carousel item k. "ep20b" therefore has to stay at index 20, between "ep20" and "ep21". When
// a preview has no pixels the menu skips the picture but still calls frame_draw for it.
const char* const episode_preview_paths[EPISODE_COUNT] = {
    "/data/ep1.png",   "/data/ep2.png",  "/data/ep3.png",  "/data/ep4.png",  "/data/ep5.png",
    "/data/ep6.png",   "/data/ep7.png",  "/data/ep8.png",  "/data/ep9.png",  "/data/ep10.png",
    "/data/ep11.png",  "/data/ep12.png", "/data/ep13.png", "/data/ep14.png", "/data/ep15.png",
    "/data/ep16.png",  "/data/ep17.png", "/data/ep18.png", "/data/ep19.png", "/data/ep20.png",
    "/data/ep20b.png", "/data/ep21.png", "/data/ep22.png", "/data/ep23.png", "/data/ep24.png",
    "/data/ep25.png",
};
