/*
 * Runs a snap's set-up in a fixed order over the shared PlaybookState: header, offensive placement
 * and route adjustment, defensive set-up, both sides' scripts, then the receiver order. Each
 * player's script is first staged in the state's script buffer, and LoadScriptFromBuffer then
 * moves it into that player's record. Staging and loading must therefore stay paired per slot.
 */
#include "playbook/snap_setup.h"

#include "playbook/defense_setup.h"
#include "playbook/offense_setup.h"
#include "playbook/play_setup.h"

namespace hm {

void LoadDefenderScripts(int defensePlay, int offenseSetWord, int offenseFormation) {
  PlaybookState& st = Playbooks();
  // The same assignments LoadDefenderScript picks for each defender, picked
  // once for all eleven.
  PickDefenseAssignments(defensePlay, offenseSetWord, offenseFormation);
  // Play 105 alone has its assignments re-picked, after the common pick and before any script is
  // staged.
  if (defensePlay == 105) ReassignForPlay105(offenseSetWord);
  for (size_t slot = 0; slot < kPlayerSlots; ++slot) {
    int id = st.setup.defenderAssignment[slot];
    if (id == kNoAssignment) {
      // A defender without an assignment gets a script that is only the end byte, so his record is
      // still loaded and his script ends at once.
      st.setup.scriptBuffer[0] = kScriptEnd;
    } else {
      CopyDefenseScript(id);
    }
    LoadScriptFromBuffer(st.defense[slot]);
  }
}

void LoadOffenseScripts() {
  PlaybookState& st = Playbooks();
  for (int slot = 0; slot < kPlayerSlots; ++slot) {
    FetchOffenseScript(1, 0, slot);
    LoadScriptFromBuffer(st.offense[static_cast<size_t>(slot)]);
  }
}

bool SetUpSnap(const PlayCall& offense, const PlayCall& defense) {
  // The header first: a play the table lacks must leave the last snap as it
  // was, the offence's spots included.
  if (!LoadPlayHeader(offense.play, 0)) return false;
  ClearPlayAssignments();
  PlaceOffense(offense.formation, offense.set);
  AdjustReceiverRoutes(0, offense.formation, offense.set, offense.play);
  SetupDefenseForSnap(defense.formation, defense.set, defense.play, offense.formation, offense.set);
  LoadDefenderScripts(defense.play, offense.set, offense.formation);
  LoadOffenseScripts();
  // Runs last, once both sides' scripts are loaded, and it also reads the defence's play.
  SelectReceiverOrder(offense.formation, offense.set, offense.play, defense.play);
  return true;
}

bool SetUpSnap(int possessionSide) {
  // Any value other than 0 or 1 fails before the state is touched.
  if (possessionSide != 0 && possessionSide != 1) return false;
  return SetUpSnap(Playbooks().sides[static_cast<size_t>(possessionSide)].CurrentCall(),
                   Playbooks().sides[static_cast<size_t>(1 - possessionSide)].CurrentCall());
}

}  // namespace hm
