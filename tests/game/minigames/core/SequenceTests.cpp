/*
 * Plays short sequences of tapping games and follows a tap count from the running game into the
 * step's record, then into a rebuilt scene object or through JSON and back. Tests that need a
 * sequence use the Tower challenge, whose steps are Base, Aside, Middle and Top. The rest covers
 * content checks, packed arrays and tutorial flags. Bad input has to be refused with a message,
 * and tests take the logged errors out to count them.
 */
#include "framework/core/json/JsonWrapper.h"
#include "game/minigames/core/sequence/MiniGameSequenceRepository.h"
#include "game/minigames/core/sequence/MiniGameSequenceSave.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "tests/game/minigames/core/TestMiniGames.h"

namespace Corvane::Project::Tiny {

using testing::ElementsAre;
using testing::HasSubstr;

class Sequences : public TinyGamesTest {
public:
    static int HiddenSets(std::string_view name) {
        return int(
            std::ranges::count(Scenes::Persistent()->Roots(), name, [](const auto& root) { return root->Name(); }));
    }
};

TEST_F(Sequences, AStepGetsWhatItDependsOnRebuiltInOrderAndTheEndHasEverything) {
    steps.Begin(FindChallenge("Tower"));
    // The first step is left after two taps, one short of finishing, and its record is kept all
    // the same. That 2 comes back below as the width of the rebuilt Base.
    for (const int taps : {2, 3, 3}) {
        steps.Start();
        Tap(taps);
        steps.Leave();
    }
    // The earlier steps may have added names, so the list is emptied to show what starting Top
    // causes. Top refers to Middle and Middle to Base, so Base has to come first; neither refers
    // to Aside, which stays out.
    Rebuilt().clear();
    const auto game = steps.Start().As<TapGame>();
    EXPECT_THAT(Rebuilt(), ElementsAre("Base", "Middle"));
    // Base and Top both list TinyPlates, yet the plate is generated once.
    EXPECT_EQ(game->ReferenceGenerationResults()->GeneratorGenerationResults().size(), 1u) << "listed by two steps";

    const auto id = [](const char* config) { return Assets::Load<TapConfig>(config)->makes; };
    // Aside was not rebuilt for this step, so of the two ids asked for just Base yields an object.
    const auto placed = game->PlaceDefaultObjects({{id("Aside")}, {id("Base")}}, game->Owner());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0]->ActiveInHierarchy());
    EXPECT_EQ(placed[0]->LocalScale().x, 2);

    Tap(3);
    steps.Leave();
    std::vector<std::string> cake;
    for (const auto& piece : Session()->GenerationResults()->ReparentableTransform()->Children())
        cake.push_back(piece->Name());
    EXPECT_THAT(cake, ElementsAre("TinyPlate", "Base", "Aside", "Middle", "Top"));
    EXPECT_TRUE(Svc::GameController()->IsFinished());
    EXPECT_FALSE(Session()->GetPreviousStep());
    Svc::GameController()->StopCurrentSession();
    Frames();
    EXPECT_EQ(HiddenSets("Tower") + HiddenSets("MiniGameResults_3"), 0);
}

TEST_F(Sequences, SetsThatAreReplacedOrUnusedAreDestroyedAndUsedOnesRebuilt) {
    const Ref<MiniGameSequence> sequence =
        MiniGameSequenceRepository::GetOrCreate("them", FindChallenge("Tower"), false);
    // Step 2 is Middle, counting from 0. With cached true a repeated call returns the same set;
    // with false a new set is made and the earlier one is cleaned up.
    const auto results = [&](bool cached) {
        return sequence->GenerateReferenceResultsForMiniGame(sequence->GetStep(2), cached);
    };
    const auto first = results(true);
    EXPECT_EQ(results(true), first);
    // The new set is cleaned up by hand, so the next cached request must notice that its set is
    // spent and build another.
    results(false)->CleanupGeneratedResources();
    EXPECT_TRUE(first->IsCleanedUp());
    EXPECT_FALSE(results(true)->IsCleanedUp());
    EXPECT_TRUE(MiniGameSequenceRepository::Remove("them"));
    Frames();
    EXPECT_EQ(HiddenSets("MiniGameResults_2"), 0);
}

TEST_F(Sequences, ARecordFromOutsideIsTakenWholeOrNotAtAll) {
    TapStorage storage;
    const std::string good = R"({"taps":2,"places":"AACAPwAAAEA="})";
    ASSERT_TRUE(storage.ParseJsonRecord(good).IsSuccess());
    EXPECT_THAT(storage.SerializableData()->places.data, ElementsAre(Vector2(1, 2)));

    // The entries fail for different reasons: text that is no JSON object, fields of the wrong
    // type or with broken content, the negative count that TapRecord::FindFault names, a foreign
    // type, and the good record with enough trailing spaces to exceed MaxRecordBytes.
    const std::string bad[] = {"",
                               "{",
                               "null",
                               "[]",
                               R"({"taps":-1})",
                               R"({"taps":"many"})",
                               R"({"places":"%%%%"})",
                               R"({"places":7})",
                               R"({"_type":"Corvane.Project.GameController"})",
                               good + std::string(MiniGameStorageBase::MaxRecordBytes, ' ')};
    for (const std::string& json : bad) {
        // Another player's, from the room: the refusal says why, and its caller tells of it.
        const Result<> read = storage.ParseJsonRecord(json);
        ASSERT_TRUE(read.HasError<RejectedRecordError>()) << json.substr(0, 50);
        EXPECT_THAT(read.Errors().front()->Message(),
                    testing::AnyOf(testing::StartsWith("A step's record was rejected: "),
                                   testing::StartsWith("Data is of the wrong type.")))
            << json.substr(0, 50);
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
    // A record object of the base type is refused too, but this path logs its error, whereas
    // ParseJsonRecord returned its reason and logged nothing.
    EXPECT_FALSE(storage.ParseSerializableData(std::make_shared<StepRecord>()));
    EXPECT_THAT(TakeErrors(), ElementsAre("Data is of the wrong type. Expected 'TapRecord' but got 'StepRecord'"));
    // The refused reads must leave the first record untouched.
    EXPECT_EQ(storage.ToJsonRecord(), good);
}

TEST_F(Sequences, ASaveBringsBackItsRecordsUnlessItDoesNotFit) {
    Start("Tower");
    Tap(3);
    steps.Leave();
    MiniGameSequenceSave save(*Session(), nullptr);
    // A text that does not read says why.
    for (const std::string json : {"{", R"({"step":"one"})"}) {
        const Result<MiniGameSequenceSave> damaged = MiniGameSequenceSave::Parse(json);
        ASSERT_TRUE(damaged.IsFailed()) << json;
        EXPECT_THAT(damaged.Errors().front()->Message(), testing::StartsWith("A session save was rejected: ")) << json;
    }
    const auto read = MiniGameSequenceSave::Parse(JsonWrapper::ToJson(save).value());
    const auto sequence = read.Value().CreateSequence();
    EXPECT_EQ(sequence->CurrentStepIndex(), 1);
    EXPECT_EQ(sequence->GetStep(0)->GetStorage<TapStorage>()->SerializableData()->places.data.size(), 3u);
    EXPECT_FALSE(sequence->GetStep(1)->DataStorage()->HasParsedSerializableData());

    // Tower has four steps, so -2 and 5 both lie outside it. The last fault puts a plain
    // StepRecord where a TapRecord belongs.
    const std::function<void(MiniGameSequenceSave&)> faults[] = {
        [](auto& it) { it.step = -2; }, [](auto& it) { it.step = 5; }, [](auto& it) { it.stepData.pop_back(); },
        [](auto& it) { it.config = nullptr; }, [](auto& it) { it.stepData[1] = std::make_shared<StepRecord>(); }};
    for (const auto& spoil : faults) {
        MiniGameSequenceSave spoilt = save;
        spoil(spoilt);
        EXPECT_FALSE(spoilt.CreateSequence());
        EXPECT_EQ(TakeErrors().size(), 1u);
    }
}

TEST_F(Sequences, AnOverrideChangesOnlyWhatItSays) {
    AddContent("TapConfigOverride Plain: {baseConfig: test/Base, overrideClipboardBehaviour: true, clipboardBehaviour: "
               "Invisible,"
               " defaultCameraID: MixingCameraIDs/Default}");
    const auto config = Assets::Load<TapConfigOverride>("Plain");
    EXPECT_EQ(config->GetClipboardBehaviour(), ClipboardBehaviour::Invisible);
    // The content gives a camera but no flag to override it, so the value is ignored and the
    // base's answer, none, comes through.
    EXPECT_FALSE(config->DefaultCameraID());
    EXPECT_EQ(config->Scene(), config->BaseConfig()->Scene());
    EXPECT_EQ(config->CalculateMiniGameTime(nullptr, nullptr, {}).Seconds(), 4);
}

TEST_F(Sequences, TheBakerCatchesTheTraps) {
    // Aside has no seconds of its own and gets no baseGameDuration, while Base has 4.5, so one
    // duration error is due. Both steps use guid a, and b names no step. Mariachi is listed too
    // but draws no complaint.
    AddContent(R"(
ClassicSequenceConfig Trapped:
  steps: [{config: test/Aside, referenceGuid: a}, {config: test/Base, referenceGuid: a, references: [b]}]
TapGoalConfig Free: {}
CountryConfig Nowhere: {miniGameSequenceConfigs: [Mariachi, Trapped, FreeformFiesta]}
)");
    EXPECT_THAT(TakeErrors(),
                testing::UnorderedElementsAre(HasSubstr("needs a baseGameDuration"), HasSubstr("two steps"),
                                              HasSubstr("no earlier step"), HasSubstr("awarded to everyone"),
                                              HasSubstr("lists Trapped, which has no cakeConfig"),
                                              HasSubstr("lists FreeformFiesta, which has no cakeConfig")));
}

TEST_F(Sequences, CompactArraysHaveTheirPayloads) {
    // Low byte first: 258 is 1 * 256 + 2 and becomes 2, 1.
    EXPECT_THAT(SerializableHalfIntArray({1, 258}).Serialize(), ElementsAre(1, 0, 2, 1));
    // Half floats, also low byte first: 1 is 0x3C00, -2 is 0xC000 and 0.5 is 0x3800.
    EXPECT_THAT(SerializableHalfVector3Array({Vector3(1, -2, 0.5f)}).Serialize(),
                ElementsAre(0, 0x3C, 0, 0xC0, 0, 0x38));
    SerializableFloatArray floats;
    // Ten bytes hold two four-byte floats; the two bytes left over are dropped.
    floats.Deserialize(std::vector<uint8_t>(10));
    EXPECT_EQ(floats.data.size(), 2u);
    // 65536 is one more than 16 bits can hold, so the write fails instead of wrapping to 0.
    EXPECT_FALSE(JsonWrapper::ToJson(SerializableHalfIntArray({0, 65536})));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Sequences, ResetTutorialsComeBackOnThisDeviceOnly) {
    const std::string flag = FtueFlagsManager::FREEFORM_MODE_UNLOCKED_PREFS_KEY;
    FtueFlagsManager::SetFlag(flag);
    // The reset hides the flag from GetFlag but leaves the user's own flag set, so the two
    // disagree until SetFlag is called again.
    FtueFlagsManager::ResetDeviceFtueFlags();
    EXPECT_FALSE(FtueFlagsManager::GetFlag(flag));
    EXPECT_TRUE(CurrentUser()->GetFlag(flag));
    FtueFlagsManager::SetFlag(flag);
    EXPECT_TRUE(FtueFlagsManager::GetFlag(flag));
}

}
