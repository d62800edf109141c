// A game display on the headless host with the 3D library started by it and
// the library's art types registered: the set-up of the 3D view panels'
// tests. Panels are deleted before the display that owns the library.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/game_display.h"
#include "framework/panel_factory.h"
#include "host/headless/headless_host.h"
#include "q3d/q3d_panel.h"
#include "q3d/spr3_resource.h"
#include "q3d/src/q3d.h"
#include "tests/framework/art_pack.h"

namespace hm {

class ViewPanelTest : public ArtPackTest {
 protected:
  void SetUp() override {
    ArtPackTest::SetUp();
    RegisterQ3DResourceTypes();
    RegisterQ3DDisplayHooks();
    g_q3d.Reset();
    Q3DPanel::kick_meter_shown = nullptr;
    Q3DPanel::last_field_of_view = 0;
    host::SetCurrent(&host_);
    host_.OpenWindow({});
  }
  void TearDown() override {
    if (display_) display_->Panels().DeleteAll();
    display_.reset();
    host::SetCurrent(nullptr);
    SetThreeDLibraryHooks({});
    ClearPanelRegistry();
    g_q3d.Reset();
    ArtPackTest::TearDown();
  }
  // The display, once the art it loads is written.
  void StartDisplay() { display_ = std::make_unique<GameDisplay>(); }

  host::HeadlessHost host_;
  std::unique_ptr<GameDisplay> display_;
};

}  // namespace hm
