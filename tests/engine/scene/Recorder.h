/*
 * Overrides the lifecycle hooks of a component and passes a name for each to Note(), which appends
 * it to a vector that belongs to the test.
 */
#pragma once
// A component that writes every lifecycle hook it receives into a shared journal as
// "<tag>.<Hook>", so tests can compare whole sequences.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    // The journal is borrowed: it must not be null and must outlive the component, whose last
    // hooks come during destruction.
    Recorder(Journal* journal, std::string tag) : m_Journal(journal), m_Tag(std::move(tag)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (logUpdates)
            Note("Update");
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (logUpdates)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    const std::string& tag() const { return m_Tag; }
    int updates = 0;
    int lateUpdates = 0;
    // Off by default, so frames add no Update entries to a sequence; the two counters rise either
    // way.
    bool logUpdates = false;

private:
    void Note(const char* hook) { m_Journal->push_back(m_Tag + "." + hook); }
    Journal* m_Journal;
    std::string m_Tag;
};
