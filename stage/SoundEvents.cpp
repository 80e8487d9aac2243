/*
 * Carries out the stage script's sound events, with handlers that read their parameters from the
 * event and act on the music player, stream and effect slots shared through GameState. Music takes
 * two events, one to open a track and one to set its volume and play it, and both pass the same
 * demo check. Fades and effects skip that check.
 */
#include "stage/SoundEvents.h"

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameIds.h"
#include "engine/core/GameState.h"
#include "engine/sound/SoundEffect.h"
#include "stage/StageControl.h"
#include "stage/StageEventTable.h"

namespace {

// The attract demo keeps the title's music, except in the tutorial demo,
// which brings its own.
bool MusicAllowed() {
    const PlayState& play = GameState::Instance().play;
    return play.demo == 0 || play.current.stage == StageIndex::Tutorial;
}

void OpenMusic(const StageEvent& event, StageEventContext&) {
    // Leaving before the Stop below lets music that is already playing go on.
    if (!MusicAllowed()) {
        return;
    }
    const std::optional<std::u16string> name = event.Name();
    GameState& gs = GameState::Instance();
    // The player is handed this same stream, so it stops before the stream is reopened; with no
    // name or a failed open, the music stays stopped.
    gs.bgmPlayer.Stop();
    if (name && gs.bgmStream.Open(name->c_str())) {
        gs.bgmPlayer.Open(&gs.bgmStream, gs.soundDevice.device);
    }
}

void PlayMusic(const StageEvent&, StageEventContext&) {
    if (!MusicAllowed()) {
        return;
    }
    GameState& gs = GameState::Instance();
    gs.bgmPlayer.SetVolume(gs.config.MusicVolume());
    gs.bgmPlayer.Play();
}

void FadeOutMusic(const StageEvent& event, StageEventContext&) {
    GameState::Instance().bgmPlayer.FadeOut(event.I32(0));
}

// Ids are taken unsigned, so negative ones fall outside the slots.
void RequestSoundEffect(const StageEvent& event, StageEventContext&) {
    PlaySE(static_cast<std::uint32_t>(event.I32(0)));
}

// The slot is a template argument, so each id gets its own function with the plain handler
// signature the table takes.
template <std::uint32_t Slot>
void LoadStageSound(const StageEvent& event, StageEventContext&) {
    const std::optional<std::u16string> name = event.Name();
    GameState& gs = GameState::Instance();
    if (name && gs.LoadSoundEffect(Slot, name->c_str())) {
        SetSEVolumeAt(gs.soundEffects, Slot, gs.config.EffectVolume());
    }
}

constexpr StageEventBinding kSoundEvents[] = {
    {2011, OpenMusic},
    {2012, PlayMusic},
    {2013, FadeOutMusic},
    {2014, RequestSoundEffect},
    {2018, LoadStageSound<SoundEffectId::StageSound1>},
    {2019, LoadStageSound<SoundEffectId::StageSound2>},
    {2020, LoadStageSound<SoundEffectId::StageSound3>},
};

}  // namespace

void RegisterSoundEvents(StageEventTable& table) { table.SetAll(kSoundEvents); }
