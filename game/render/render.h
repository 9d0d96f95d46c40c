// The render pass: the same drawing in every game state, decided only by what the
// steps left in the world (screen, visible and active flags, positions, frames).
// Game_Run calls Render_Frame once per frame, after the state's step.
#pragma once

#include <cstdint>

#include "game/world/prompts.h"
#include "media/media.h"

// Picks the sheet cell every animated sprite shows this frame.
void ComputeSourceRects();

// Source rectangles, then the scene: picture, sprites, HUD; presented in every frame.
void Render_Frame();

// The lines written over the title (the difficulty) and a level's card (its length
// and the lake's health), which change with the difficulty; called inside the scene.
void DrawScreenLines();

// The finale's marks (finale_marks.cpp): the saucer's health bar under the HUD, its tint
// while a hit flashes, and the marks on the ground where Zib's pinecones will land.
void DrawSaucerBar();
D3DCOLOR SaucerTint();  // white (its own colours) but for a hit
void DrawLandingMarks();

// The HUD in the player's chosen look, through the sprite batch; called inside the scene.
void DrawHud();
// The designed HUD's plates and meters, with the frame-rate line under them when given.
void DrawDesignedHud(const char* frameRate);

// The touch zones of play and the pause button, faint over play (touch_marks.cpp);
// called inside the scene, over the sprites and under the pause panel.
void DrawTouchMarks();

// The panel over a paused game: what the keys do now. Called inside the scene, over
// the sprites and under the HUD.
void DrawPausePanel();
// The title's "Quit?" panel, which a controller's Back brings up.
void DrawQuitPanel();
// The options screen's panel: its rows and their values.
void DrawOptionsPanel();
// The prompts over the pictures, in the names of the device in use: the cards' tags,
// help's and credits' way back, the keys under the death menu.
void DrawPromptLines();
// One prompt line, then the words `tail` (null: none): each part's glyph, sitting on
// the line of the HUD font's text, then its words. How wide it is drawn, and drawn
// with its top-left corner at (left, top) in `ink`.
int32_t PromptLineWidth(const PromptLine& line, const char* tail = nullptr);
void DrawPromptLine(const PromptLine& line, const char* tail, int32_t left, int32_t top,
                    D3DCOLOR ink);

// Text in `rect` (top left, one line), and one line centred across `centre` in a band
// from `top`, `height` high. Nothing without a font.
void DrawTextIn(Font* font, const char* text, const RECT& rect, D3DCOLOR color);
void DrawTextCentred(Font* font, const char* text, int32_t centre, int32_t top, int32_t height,
                     D3DCOLOR color);

// The frame dimmed and a parchment sheet in a wooden frame over it, filling `panel`:
// the look of every panel over play.
void DrawPanelSheet(const RECT& panel);
// The same sheet and frame without the veil: a panel standing on a screen of its own.
void DrawSheet(const RECT& panel);
constexpr D3DCOLOR kPanelLeaf = 0xFF2E7038;  // a panel's heading
constexpr D3DCOLOR kPanelInk = 0xFF3E2818;   // a panel's lines

// The speaker that answers the mute key for a moment, and the small crossed one in a
// corner while the sound is off: on every screen, whatever the HUD's look.
void DrawSoundSign();

// While a replay's frames are fed: "Replay", how far it has come, and the key that
// stops it, at the foot of the frame.
void DrawReplayLabel();

// The death menu's gentler offer, "Try it on Relaxed", on its own sheet under the
// picture's buttons, while it is made.
void DrawRelaxedOffer();

// The panels of the score: a won level's tally, the initials and the best scores.
// Each draws only in its own state; called where the pause panel is.
void DrawScorePanels();

// A sheet is a grid of cells with a 1 px border around and between them.
RECT SheetCell(int32_t column, int32_t row, int32_t width, int32_t height);
