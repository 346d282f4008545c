#pragma once
// The game's one-shot sounds and the flying zombie's wing loop, all mono. Each
// comes back normalised to its own peak level, which sets the balance between
// them in the game.
#include "Mix.h"

namespace soundgen {

Mix FireWhoosh();       // a weapon thrown: a quick rising-falling rush of air
Mix Click();            // an interface button
Mix BuyCoins();         // coins into the purse: two bright pings and a jingle
Mix ZombieGroan();      // a zombie (or the player) dies: a falling, rough moan
Mix Boom();             // a short low thump
Mix MissionComplete();  // a bright major fanfare
Mix MissionFailed();    // a sad descending trombone
Mix UpgradeChime();     // a fast rising arpeggio of bells with a shimmer
Mix CountdownTick();    // a wooden tick
Mix PlayerFootstep();   // a boot on gravel; the game varies its pitch
Mix WingLoop();         // leathery flaps, seamless, exactly 1 s
Mix ShieldClang();      // a hit on a metal shield: inharmonic ringing
Mix Explosion();        // a big blast with rumble and debris
Mix NeedleHit();        // an injector goes into a zombie: a wet stab and squelch
Mix RocketBurst();      // a rocket bursts: a sharp crack with crackling sparks
Mix GravityHum();       // a gravity well opens: a deep swelling hum that swirls

// The pets' shots and the sound of their bullets striking.
Mix BatSpit();        // the bat spits a venom dart: a squeaky chirp and a wet "ptt"
Mix DroneZap();       // the drone's bolt: a bright falling laser zap
Mix OwlFlick();       // the owl flicks a feather: a soft quick swish with a hoot-like tone
Mix TurtleSquirt();   // the turtle spits a bubble: a round "bloop"
Mix DragonPuff();     // the dragon breathes a fireball: a short roaring whoosh
Mix VenomSplat();     // a venom dart strikes: a small hissing splat
Mix BoltCrackle();    // a bolt strikes: an electric crackle
Mix FeatherThwack();  // a feather strikes: a papery thwack
Mix BubblePop();      // a bubble bursts: a pop and a splash
Mix FireballBurst();  // a fireball strikes: a crackling burst of flame

}  // namespace soundgen
