/*
 * Drives a TNoiseMaker through its public calls and reads back what its sound, music, player and
 * bonus channels hold, how loud they are and whether they play or are paused. The fixture writes
 * two tones to a temporary folder, loads them and gives each test a player with sound volume 0.8
 * and music volume 0.4, numbers that later checks rely on. Most checks use looping sounds, so a
 * channel's state does not depend on how fast the test runs. BonusPriority and Disabled live in
 * the player between calls, so the order of calls within a test matters.
 */
#include "TestUtil.h"

#include "foundation/NoiseMaker.h"

#include <cmath>
#include <limits>

using platform::Channel;
using platform::Sound;

namespace {

// A sound player with real sounds on the dummy audio driver: a short tone
// that ends by itself and looping sounds that play until replaced.
class NoiseMakerTest : public TempDirTest {
protected:
    // The order is fixed: the base class sets up first, the tones must exist before they are
    // loaded, and the player comes last. A fatal failure here keeps the test body from running, so
    // tests use the sounds without checking them.
    void SetUp() override {
        TempDirTest::SetUp();
        SKIP_WITHOUT_SOX();
        ASSERT_TRUE(MakeTone("short.wav", 0.15));
        ASSERT_TRUE(MakeTone("long.ogg", 0.3, 330));
        short_ = platform::LoadSound("short.wav", 0);
        loopA_ = platform::LoadSound("long.ogg", platform::kSoundLoop);
        // Same file as short_, but loaded as a loop, so it stays on a channel where short_ would
        // run out.
        loopB_ = platform::LoadSound("short.wav", platform::kSoundLoop);
        ASSERT_TRUE(short_ && loopA_ && loopB_);
        snd_ = TNoiseMaker::Create();
        // The two volumes differ so that a channel that takes the wrong one shows up.
        snd_->SetSndVol(0.8f);
        snd_->SetMusVol(0.4f);
    }
    // The pointers lead into the player that snd_ holds now, so they must not be kept after snd_
    // is reset or replaced.
    std::vector<const Channel*> All() const {
        return {&snd_->SoundChannel, &snd_->MusicChannel, &snd_->PlayerSoundChannel, &snd_->BonusSoundChannel};
    }
    TNoiseMakerPtr snd_;
    Sound short_, loopA_, loopB_;
};

} // namespace

TEST_F(NoiseMakerTest, CreateAllocatesFourSilentChannelsInOrder) {
    // The fixture's player exists at the same time, so the first index is not a fixed number; only
    // the offsets 1, 2 and 3 from the sound channel are checked.
    TNoiseMakerPtr n = TNoiseMaker::Create();
    ASSERT_TRUE(n->SoundChannel.Valid());
    EXPECT_EQ(n->MusicChannel.Index(), n->SoundChannel.Index() + 1);
    EXPECT_EQ(n->PlayerSoundChannel.Index(), n->SoundChannel.Index() + 2);
    EXPECT_EQ(n->BonusSoundChannel.Index(), n->SoundChannel.Index() + 3);
    // Fatal on failure, because the next lines dereference NullSound.
    ASSERT_TRUE(n->NullSound);
    EXPECT_EQ(n->NullSound->sample->Frames(), 0);
    EXPECT_FALSE(n->NullSound->Loops());
    EXPECT_FALSE(n->BGMusic);
    EXPECT_EQ(n->Disabled, 0);
    EXPECT_EQ(n->BonusPriority, 0);
    EXPECT_EQ(n->SndVol, 0.0f);
    EXPECT_EQ(n->MusVol, 0.0f);
    for (const Channel* c : {&n->SoundChannel, &n->MusicChannel, &n->PlayerSoundChannel, &n->BonusSoundChannel})
        EXPECT_EQ(c->Volume(), 0.0f);
}

TEST_F(NoiseMakerTest, VolumesGoToTheirChannels) {
    // 0.25 differs from both fixture volumes, so a channel left at 0.8 or mixed up with the
    // music's 0.4 fails.
    snd_->SetSndVol(0.25f);
    EXPECT_FLOAT_EQ(snd_->SoundChannel.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(snd_->PlayerSoundChannel.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(snd_->BonusSoundChannel.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(snd_->MusicChannel.Volume(), 0.4f);
    snd_->SetMusVol(1.0f);
    EXPECT_FLOAT_EQ(snd_->MusicChannel.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(snd_->SoundChannel.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(snd_->SndVol, 0.25f);
    EXPECT_FLOAT_EQ(snd_->MusVol, 1.0f);
}

TEST_F(NoiseMakerTest, VolumesBeyondTheMenusRangeAreKeptAndPlayBounded) {
    // A volume from the settings file is kept as set; a channel gets at most
    // what 2 gives it, and silence for one below 0 or NaN.
    snd_->SetSndVol(2.0f);
    // Read back from the channel instead of written as a number, so the test does not depend on
    // how the platform bounds a volume.
    const float loudest = snd_->SoundChannel.Volume();
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume;
        bool silent;
    };
    for (Case c : {Case{3.5f, false}, Case{1e30f, false}, Case{inf, false}, Case{-0.5f, true}, Case{-inf, true},
                   Case{nan, true}}) {
        SCOPED_TRACE(c.volume);
        snd_->SetSndVol(c.volume);
        // Both settings get the same value so that one expected volume fits all four channels.
        snd_->SetMusVol(c.volume);
        // NaN is unequal even to itself, so a kept NaN needs its own test.
        EXPECT_TRUE(snd_->SndVol == c.volume || (std::isnan(c.volume) && std::isnan(snd_->SndVol)));
        EXPECT_TRUE(snd_->MusVol == c.volume || (std::isnan(c.volume) && std::isnan(snd_->MusVol)));
        for (const Channel* ch : All()) EXPECT_EQ(ch->Volume(), c.silent ? 0.0f : loudest);
        // Cutting the channels sets the same bounded volumes again.
        snd_->StopAll();
        for (const Channel* ch : All()) EXPECT_EQ(ch->Volume(), c.silent ? 0.0f : loudest);
    }
}

TEST_F(NoiseMakerTest, SoundsGoToTheirChannelsAndNullIsIgnored) {
    snd_->PlaySnd(loopA_);
    snd_->PlayerSnd(loopB_);
    EXPECT_EQ(snd_->SoundChannel.Current(), loopA_);
    EXPECT_EQ(snd_->PlayerSoundChannel.Current(), loopB_);
    snd_->PlaySnd(nullptr);  // does not cut the sound channel
    snd_->PlayerSnd(nullptr);
    // The bonus channel is idle and 255 is the highest uint8_t priority, so only the null sound
    // can be the reason that nothing plays.
    snd_->BonusSnd(nullptr, 255);
    EXPECT_TRUE(snd_->SoundChannel.Playing());
    EXPECT_EQ(snd_->SoundChannel.Current(), loopA_);
    EXPECT_TRUE(snd_->PlayerSoundChannel.Playing());
    EXPECT_FALSE(snd_->BonusSoundChannel.Playing());
    snd_->PlaySnd(loopB_);  // replaces
    EXPECT_EQ(snd_->SoundChannel.Current(), loopB_);
}

// While a bonus sound plays, a new one takes over if its priority is equal or higher. With 200
// playing, 10 is dropped, and both the sound and BonusPriority stay as they were. As signed bytes
// 200 would be -56 and 10 would win, so the large values also check that the comparison is
// unsigned.
TEST_F(NoiseMakerTest, BonusPriorities) {
    struct Case {
        const char* what;
        uint8_t first, second;
        bool secondPlays;
    } cases[] = {
        {"equal priority 0 interrupts", 0, 0, true},
        {"equal priority 255 interrupts", 255, 255, true},
        {"255 interrupts 0", 0, 255, true},
        {"0 is dropped while 255 plays", 255, 0, false},
        {"10 is dropped while 200 plays", 200, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the channel idle, so the first sound is accepted whatever priority the case
        // before left: the third case starts with 0 after the second ended at 255.
        snd_->StopAll();
        snd_->BonusSnd(loopA_, c.first);
        ASSERT_EQ(snd_->BonusSoundChannel.Current(), loopA_);
        EXPECT_EQ(snd_->BonusPriority, c.first);
        snd_->BonusSnd(loopB_, c.second);
        EXPECT_EQ(snd_->BonusSoundChannel.Current(), c.secondPlays ? loopB_ : loopA_);
        EXPECT_EQ(snd_->BonusPriority, c.secondPlays ? c.second : c.first);
        EXPECT_TRUE(snd_->BonusSoundChannel.Playing());
    }
}

TEST_F(NoiseMakerTest, BonusPriorityStaysAfterTheSoundEndsButAnIdleChannelTakesAnything) {
    snd_->BonusSnd(short_, 255);
    EXPECT_EQ(snd_->BonusPriority, 255);
    ASSERT_TRUE(WaitUntilQuiet(snd_->BonusSoundChannel));
    EXPECT_EQ(snd_->BonusPriority, 255);  // never reset when the sound ends
    // Against the 255 still stored, 0 would lose if the channel were playing; it is accepted only
    // because the channel is idle.
    snd_->BonusSnd(loopA_, 0);
    EXPECT_EQ(snd_->BonusSoundChannel.Current(), loopA_);
    EXPECT_TRUE(snd_->BonusSoundChannel.Playing());
    EXPECT_EQ(snd_->BonusPriority, 0);
}

TEST_F(NoiseMakerTest, PauseHoldsMusicSoundAndPlayerButNotBonus) {
    snd_->LoadMusic(loopA_);
    EXPECT_FALSE(snd_->MusicChannel.Playing());  // loading plays nothing
    snd_->PlayMus();
    snd_->PlaySnd(loopA_);
    snd_->PlayerSnd(loopB_);
    // Priority 0 lets any later bonus sound win by rank, so the refusal of 255 below can come only
    // from the pause.
    snd_->BonusSnd(loopB_, 0);
    snd_->Pause();
    EXPECT_EQ(snd_->Disabled, 1);
    for (const Channel* c : {&snd_->MusicChannel, &snd_->SoundChannel, &snd_->PlayerSoundChannel}) {
        EXPECT_TRUE(c->Paused());
        // A loop that waits for the sound channel to fall quiet ends at once.
        EXPECT_FALSE(c->Playing());
    }
    EXPECT_FALSE(snd_->BonusSoundChannel.Paused());
    EXPECT_TRUE(snd_->BonusSoundChannel.Playing());

    // Nothing new starts while paused, whatever its priority.
    snd_->PlaySnd(loopB_);
    snd_->PlayerSnd(loopA_);
    snd_->BonusSnd(loopA_, 255);
    EXPECT_EQ(snd_->SoundChannel.Current(), loopA_);
    EXPECT_EQ(snd_->PlayerSoundChannel.Current(), loopB_);
    EXPECT_EQ(snd_->BonusSoundChannel.Current(), loopB_);
    // A refused sound must not leave its priority behind, or it would block later sounds of lower
    // rank.
    EXPECT_EQ(snd_->BonusPriority, 0);
    snd_->Pause();  // again: same state
    EXPECT_EQ(snd_->Disabled, 1);

    // One Resume undoes two Pause calls: Disabled is a flag, not a count.
    snd_->Resume();
    EXPECT_EQ(snd_->Disabled, 0);
    for (const Channel* c : {&snd_->MusicChannel, &snd_->SoundChannel, &snd_->PlayerSoundChannel}) {
        EXPECT_FALSE(c->Paused());
        EXPECT_TRUE(c->Playing());
    }
    EXPECT_EQ(snd_->SoundChannel.Current(), loopA_);  // goes on with what it had
    snd_->Resume();
    EXPECT_EQ(snd_->Disabled, 0);
}

TEST_F(NoiseMakerTest, BonusRefusedWhilePausedEvenOnAnIdleChannel) {
    snd_->Pause();
    snd_->BonusSnd(short_, 255);
    EXPECT_FALSE(snd_->BonusSoundChannel.Playing());
    // The channel has never been given a sound, so it holds none at all, not even the NullSound
    // that a cut leaves there.
    EXPECT_FALSE(snd_->BonusSoundChannel.Current());
    EXPECT_EQ(snd_->BonusPriority, 0);
}

TEST_F(NoiseMakerTest, PlayMusWhilePausedOrWithoutMusicSilencesTheMusicChannel) {
    snd_->LoadMusic(loopA_);
    snd_->PlayMus();
    EXPECT_TRUE(snd_->MusicChannel.Playing());
    snd_->Pause();
    // This call does not wait for Resume: it replaces the held music with NullSound, so the music
    // needs another PlayMus after resuming.
    snd_->PlayMus();
    EXPECT_EQ(snd_->MusicChannel.Current(), snd_->NullSound);
    snd_->Resume();
    EXPECT_FALSE(snd_->MusicChannel.Playing());  // cut, not merely paused

    snd_->PlayMus();
    EXPECT_TRUE(snd_->MusicChannel.Playing());
    snd_->LoadMusic(nullptr);
    snd_->PlayMus();
    EXPECT_FALSE(snd_->MusicChannel.Playing());
    // The silence comes from the cut and not from the volume, so music loaded later is heard at
    // the user's setting.
    EXPECT_FLOAT_EQ(snd_->MusicChannel.Volume(), 0.4f);
}

TEST_F(NoiseMakerTest, StopMusicCutsOnlyTheMusic) {
    snd_->LoadMusic(loopA_);
    snd_->PlayMus();
    snd_->PlaySnd(loopB_);
    snd_->StopMusic();
    EXPECT_FALSE(snd_->MusicChannel.Playing());
    EXPECT_TRUE(snd_->SoundChannel.Playing());
    EXPECT_FLOAT_EQ(snd_->MusicChannel.Volume(), 0.4f);
    EXPECT_EQ(snd_->BGMusic, loopA_);  // PlayMus starts it again
    snd_->PlayMus();
    EXPECT_TRUE(snd_->MusicChannel.Playing());
}

TEST_F(NoiseMakerTest, StopAllCutsEveryChannelAlsoWhilePausedAndKeepsVolumes) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        // The play calls below are refused while Disabled is 1, so each pass has to start resumed.
        snd_->Resume();
        snd_->LoadMusic(loopA_);
        snd_->PlayMus();
        snd_->PlaySnd(loopA_);
        snd_->PlayerSnd(loopB_);
        snd_->BonusSnd(loopB_, 255);
        if (paused) snd_->Pause();
        snd_->StopAll();
        for (const Channel* c : All()) {
            EXPECT_FALSE(c->Playing());
            EXPECT_FALSE(c->Paused());
            EXPECT_EQ(c->Current(), snd_->NullSound);
        }
        EXPECT_EQ(snd_->Disabled, paused ? 1 : 0);  // StopAll does not resume
        EXPECT_FLOAT_EQ(snd_->SoundChannel.Volume(), 0.8f);
        EXPECT_FLOAT_EQ(snd_->PlayerSoundChannel.Volume(), 0.8f);
        EXPECT_FLOAT_EQ(snd_->BonusSoundChannel.Volume(), 0.8f);
        EXPECT_FLOAT_EQ(snd_->MusicChannel.Volume(), 0.4f);
        snd_->Resume();
        // Nothing stays paused behind the cut: resuming brings nothing back.
        for (const Channel* c : All()) EXPECT_FALSE(c->Playing());
        // The next sound plays at once, at the user's volume.
        snd_->PlaySnd(short_);
        // Checked right after the start, since the tone lasts only about 0.15 seconds.
        EXPECT_TRUE(snd_->SoundChannel.Playing());
        EXPECT_FLOAT_EQ(snd_->SoundChannel.Volume(), 0.8f);
    }
}

TEST_F(NoiseMakerTest, TwoPlayersDoNotShareChannels) {
    // Both players are alive here, so each needs channels of its own; on a shared one, the second
    // PlaySnd would replace loopA_.
    TNoiseMakerPtr other = TNoiseMaker::Create();
    other->PlaySnd(loopA_);
    snd_->PlaySnd(loopB_);
    EXPECT_NE(other->SoundChannel.Index(), snd_->SoundChannel.Index());
    EXPECT_EQ(other->SoundChannel.Current(), loopA_);
    // Saved now, because the player is gone after the reset.
    int index = other->SoundChannel.Index();
    other.reset();  // its channels fall silent and are free again
    EXPECT_TRUE(snd_->SoundChannel.Playing());
    TNoiseMakerPtr again = TNoiseMaker::Create();
    // The new player gets the freed channels back while snd_ keeps its own. If releasing a player
    // did not stop its loop, loopA_ would still be playing on this channel.
    EXPECT_EQ(again->SoundChannel.Index(), index);
    EXPECT_FALSE(again->SoundChannel.Playing());
}
