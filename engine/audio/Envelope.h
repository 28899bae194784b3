#pragma once
// An ADSR amplitude envelope in closed form: the level at time t of a note whose gate (key held)
// lasts gateSeconds. Being stateless, it renders any note at any offset and gives the same value
// wherever a render starts, which keeps offline synthesis deterministic.
namespace Engine {

class Envelope {
public:
    // Times in seconds (negative treated as 0), sustain level 0..1.
    Envelope(double attack, double decay, double sustain, double release);

    // Level 0..1 at t seconds after the note starts; 0 before it and after its release.
    double Level(double t, double gateSeconds) const;
    // When the note has fully died away.
    double Length(double gateSeconds) const { return gateSeconds + _Release; }

    double Attack() const { return _Attack; }
    double Decay() const { return _Decay; }
    double Sustain() const { return _Sustain; }
    double Release() const { return _Release; }

private:
    double HeldLevel(double t) const;
    double _Attack;
    double _Decay;
    double _Sustain;
    double _Release;
};

} // namespace Engine
