#pragma once
// What the table loaders tell the boot sequence. The boot code (the game-flow
// controller) implements it and connects it with TableLoadReport::Connect when it
// is created; the loaders cannot finish in that frame, since each waits for its file
// request. Calls come on the main thread from the loaders' routines.
//
//   class UIManager : public engine::Component, public TableLoadListener {
//       void Awake() override { TableLoadReport::Connect(this); ... }
//       void OnDestroy() override { TableLoadReport::Disconnect(this); }
//       void AddLoadingBar(float value) override { loadingBarV += value; }
//       void LevelTableLoaded() override { isLevelLoad = false; }
//       void PropTableLoaded() override { isPropLoad = false; }
//       void TableLoadFailed(const TableFault& fault) override { ShowErrorScreen(fault.Text()); }
//   };
#include "data/TableFault.h"

class TableLoadListener {
public:
    virtual ~TableLoadListener() = default;

    // The level and the weapon loader each add 50 once their table and save records are in.
    virtual void AddLoadingBar(float value) = 0;
    // The level table is loaded and the level list initialised (clears isLevelLoad).
    virtual void LevelTableLoaded() = 0;
    // The weapon table is loaded and the garage and upgrade lists initialised (clears isPropLoad).
    virtual void PropTableLoaded() = 0;
    // A content file is missing or malformed. That table stays unloaded (a gating table
    // then never clears its flag, so the loading bar would wait for ever): show the
    // fault on an error screen instead of the menu. Nothing in the save was touched.
    virtual void TableLoadFailed(const TableFault& fault) = 0;
};
