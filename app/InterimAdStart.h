#pragma once
// Until the login scene runs its sequence, this applies what that sequence's update steps would
// leave for the ads: the update record from the backend, its invitation code in the ad strategy,
// the ad switch, the daily budgets, the splash and the retry queue. Remove it (with its one call
// in main.cpp) once the login flow is in place.
//
// As the login scene would, it keeps the game still (time scale 0) until the start-up is over:
// the update check has answered and the splash, if one came, has ended.
class InterimAdStart {
public:
    // After the start scenes are loaded: asks the backend for the update record and applies it
    // when the answer comes (in a later frame). `adsServed` is false when no ad SDK would answer
    // (the standalone build): ads then stay off and no splash is asked for.
    static void Begin(bool adsServed);
};
