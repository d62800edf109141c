// The play-script interpreter. A player's script is the byte code of his
// slot in the called play; it runs cooperatively: opcodes execute until one
// hands control to a movement command (the script yields), and the command
// resumes the script when it is done. A script never reads or writes past
// the 50 bytes of its slot: running off them ends it.
#pragma once

#include <cstdint>

#include "field/on_field.h"

namespace hm {

void StartSlotScript(OnFieldObject& p);
void StartPlayScript(OnFieldObject& p);
void ResumePlayScript(OnFieldObject& p);
void RunPlayScript(OnFieldObject& p);
void YieldPlayScript(OnFieldObject& p);
void EndPlayScript(OnFieldObject& p);
void SetCommand(OnFieldObject& p, ObjectFn command);
void SetBlockFacing(OnFieldObject& p, Heading angle);
void RunCommandOrControl(OnFieldObject& p);

// The compass heading of an operand: c * 0x2000, turned for a play toward
// -x; 8 (or anything outside 0-7) means none, 0xFFFF.
Heading CompassHeading(int c);

}  // namespace hm
