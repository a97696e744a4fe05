#pragma once

// The rules by which the Win32 dialogs grow to the texts they show, the
// same as the Qt window's: the templates place every control in dialog units
// of the dialog's font; once the captions are set, each control that shows
// one is measured and widened as far as its caption asks, the controls
// beside it keep their distance, a group grows round what it holds, and a
// page that its controls outgrow grows the window with it. Where everything
// fits, nothing moves.
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace sweepling::ui::win32 {

// The face the dialogs are drawn in for the user's language: the first of
// the translated list of faces (app::text::kDialogFaces) that the system has
// and that has a glyph for every letter of the captions. None where that is
// the face the templates name (as the system maps that name: a new system
// stands another face in for it), which they then keep, as in English; none
// too where no face of the list will do.
std::wstring DialogFace();
// Whether the font selected into `dc` has a glyph for every character of
// `text` but spaces, control characters and "&".
bool TextHasGlyphs(HDC dc, const std::wstring& text);

// Dialog template `id` of the program's resources, for
// CreateDialogIndirectParam, in `face` (none: as the template names it) at
// the template's size. Empty when the resource is missing or unreadable.
std::vector<WORD> DialogTemplate(int id, const std::wstring& face);

// `control`'s rectangle in `parent`'s client coordinates.
RECT RectIn(HWND parent, HWND control);
// Moves and sizes `control` to `rect` in its parent's client coordinates.
void Place(HWND control, const RECT& rect);
// `x` horizontal and `y` vertical dialog units of `dialog` in pixels.
int DialogX(HWND dialog, int x);
int DialogY(HWND dialog, int y);

// The width a push button needs for its caption: the text and the room the
// system's buttons keep round it.
int ButtonWidthFor(HWND button);
// Where a control that grows takes its room.
enum class Toward { kBothSides, kLeft, kRight };
// A push button widened to its caption (never narrowed): about its middle,
// or to one side, the other edge kept.
void WidenButton(HWND button, Toward toward = Toward::kBothSides);
// A check box widened to the right, and made taller about its middle, as
// far as its box and caption ask (never narrowed).
void WidenCheckBox(HWND check);

// Moves the left edges of `values` (a column beside `captions`, in one
// parent) right to `gap` pixels after the widest caption's right edge,
// where they are closer; their right edges stay.
void KeepBeside(std::initializer_list<HWND> captions, std::initializer_list<HWND> values, int gap);

// Keeps a row of buttons (left to right, in one parent) apart: from the
// right, each ends at most at `right`, or `gap` pixels before the next.
// Returns how many pixels the row then reaches left of `left` (0 when it
// fits).
int KeepInRow(std::initializer_list<HWND> buttons, int gap, int left, int right);

// Moves `controls` by `dx` and `dy` pixels.
void Shift(std::initializer_list<HWND> controls, int dx, int dy);

// The room the visible children of `parent` need: their bounding
// rectangle's right and bottom edges plus `margin`.
SIZE NeededIn(HWND parent, SIZE margin);

// A group box made wide and tall enough for `members` (the controls it
// frames, in its parent) with `margin` inside its frame; returns how many
// pixels it grew downwards.
int GrowGroupRound(HWND group, std::initializer_list<HWND> members, SIZE margin);

// Grows `window`'s client area by `dx` and `dy` pixels, its centre kept.
void GrowClient(HWND window, int dx, int dy);

}  // namespace sweepling::ui::win32
