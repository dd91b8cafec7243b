/*
 * Records the engine's notifications to components as lines of text, so that a test can compare
 * the order of calls with an expected list. Overrides pass their own name to Note, which puts the
 * object's name in front and appends to the journal. Several probes can share one journal, which
 * then shows how the calls of different objects interleave.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

// A component that writes every notification it gets as "NAME:Notification" into a shared journal.
struct Probe : engine::Behaviour {
  explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { journal_->push_back(gameObject().name() + ":" + what); }
  // Not owned: the vector must outlive the component, since OnDestroy still writes to it.
  std::vector<std::string>* journal_;
};

// Notes only the lifecycle (no per-frame notifications), to keep journals short.
struct LifecycleProbe : engine::Behaviour {
  explicit LifecycleProbe(std::vector<std::string>* journal) : journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { journal_->push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>* journal_;
};
