#include "src/api/screen/screen.h"

#include <string>
#include <vector>

#include "tests/unit/qv_api/api_test_support.h"
#include "ui/display/desktop_screen.h"
#include "ui/display/display.h"

namespace qvapi {
namespace test {
namespace {

using content::Shell;
using content::test::LogCapture;
using Texts = std::vector<std::string>;

TEST(ScreenJsonTest, DisplayText) {
  gfx::Display display(5, gfx::Rect(10, 20, 300, 200));
  display.set_work_area(gfx::Rect(10, 20, 300, 180));
  display.set_device_scale_factor(1.25f);
  display.set_internal(true);
  display.SetRotationAsDegree(90);
  display.set_touch_support(gfx::Display::TOUCH_SUPPORT_AVAILABLE);
  EXPECT_EQ(
      "{\"id\":5,\"bounds\":{\"x\":10, \"y\":20, \"width\":300, "
      "\"height\":200},\"work_area\":{\"x\":10, \"y\":20, \"width\":300, "
      "\"height\":180},\"scaleFactor\":1.25,\"isBuiltIn\":true,"
      "\"rotation\":90,\"touchSupport\":1}",
      Screen::DisplayToJson(display));

  gfx::Display plain(int64_t{1} << 40, gfx::Rect(-1920, 0, 1920, 1080));
  plain.set_device_scale_factor(4.0f / 3.0f);
  EXPECT_EQ(
      "{\"id\":1099511627776,\"bounds\":{\"x\":-1920, \"y\":0, "
      "\"width\":1920, \"height\":1080},\"work_area\":{\"x\":-1920, \"y\":0, "
      "\"width\":1920, \"height\":1080},\"scaleFactor\":1.33333,"
      "\"isBuiltIn\":false,\"rotation\":0,\"touchSupport\":2}",
      Screen::DisplayToJson(plain));
}

// Records what the desktop's dialogs were opened with.
class DialogRecorder : public ui::Desktop::EventObserver {
 public:
  DialogRecorder() { ui::Desktop::Get()->AddEventObserver(this); }
  ~DialogRecorder() override {
    if (ui::Desktop::HasInstance())
      ui::Desktop::Get()->RemoveEventObserver(this);
  }
  void OnDesktopEvent(const std::string& event,
                      const base::DictionaryValue& fields) override {
    if (event == "dialog.open")
      opened.push_back(fields.DeepCopy());
  }
  std::vector<std::unique_ptr<base::DictionaryValue>> opened;
};

class ScreenTest : public ApiTest {
 protected:
  void SetUp() override {
    Screen::ResetForTesting();
    shell_ = NewWindow();
    screen_ = NewScreen(shell_);
  }
  void TearDown() override { Screen::ResetForTesting(); }

  int NewScreen(Shell* shell) {
    const int id = ObjectRegistry::Get()->AllocateId();
    Deliver(shell, QvViewHostMsg_AllocateObject(RoutingOf(shell), id, "Screen",
                                                base::DictionaryValue()));
    return id;
  }

  // The answer of a static Screen call, as JSON.
  std::string Call(const std::string& method,
                   const std::string& arguments_json = "[]",
                   Shell* from = nullptr) {
    from = from ? from : shell_;
    base::ListValue unused;
    Deliver(from, QvViewHostMsg_CallStaticMethodSync(
                      RoutingOf(from), "Screen", method,
                      *ParseList(arguments_json), &unused));
    return LastListReply<QvViewHostMsg_CallStaticMethodSync>();
  }
  std::string CallWithScreen(const std::string& method,
                             const std::string& more_json = "") {
    return Call(method, "[" + std::to_string(screen_) +
                            (more_json.empty() ? "" : "," + more_json) + "]");
  }

  static std::string Quoted(const std::string& text) {
    std::string json;
    base::JSONWriter::Write(base::StringValue(text), &json);
    return json;
  }

  Shell* shell_ = nullptr;
  int screen_ = 0;
};

TEST_F(ScreenTest, ScreensAsTheDesktopHasThem) {
  ui::DesktopDisplay second;
  second.bounds = gfx::Rect(1920, 0, 1280, 1024);
  second.work_area = gfx::Rect(1920, 0, 1280, 1000);
  second.device_scale_factor = 1.5f;
  const int64_t second_id = ui::Desktop::Get()->AddDisplay(second);
  ASSERT_NE(0, second_id);

  std::string reply = Call("GetScreens");
  std::unique_ptr<base::ListValue> outer = ParseList(reply);
  std::string text;
  ASSERT_TRUE(outer->GetString(0, &text)) << reply;
  std::unique_ptr<base::Value> screens = base::JSONReader::Read(text);
  base::ListValue* list = nullptr;
  ASSERT_TRUE(screens && screens->GetAsList(&list)) << text;
  ASSERT_EQ(2u, list->GetSize());
  EXPECT_EQ(text, "[" +
                      Screen::DisplayToJson(gfx::DesktopScreen::ToDisplay(
                          ui::Desktop::Get()->displays()[0])) +
                      "," +
                      Screen::DisplayToJson(gfx::DesktopScreen::ToDisplay(
                          *ui::Desktop::Get()->GetDisplay(second_id))) +
                      "]");
  base::DictionaryValue* first = nullptr;
  ASSERT_TRUE(list->GetDictionary(0, &first));
  int width = 0, work_height = 0;
  EXPECT_TRUE(first->GetInteger("bounds.width", &width));
  EXPECT_TRUE(first->GetInteger("work_area.height", &work_height));
  EXPECT_EQ(1920, width);
  EXPECT_EQ(1040, work_height);
}

TEST_F(ScreenTest, WatchingDisplayChanges) {
  ui::Desktop* desktop = ui::Desktop::Get();
  EXPECT_EQ("[true]", CallWithScreen("AddScreenChangeCallback"));
  EXPECT_EQ("[false]", CallWithScreen("AddScreenChangeCallback"));

  ui::DesktopDisplay added;
  added.bounds = gfx::Rect(1920, 0, 800, 600);
  added.work_area = added.bounds;
  const int64_t id = desktop->AddDisplay(added);
  const ui::DesktopDisplay* display = desktop->GetDisplay(id);
  ASSERT_TRUE(display);
  const std::string added_json =
      Screen::DisplayToJson(gfx::DesktopScreen::ToDisplay(*display));
  EXPECT_EQ(Texts{"displayAdded [" + Quoted(added_json) + "]"},
            TakeEventsOf(screen_));

  ui::DesktopDisplay moved = *display;
  moved.bounds = gfx::Rect(1920, 100, 800, 600);
  ASSERT_TRUE(desktop->UpdateDisplay(moved));
  const std::string moved_json =
      Screen::DisplayToJson(gfx::DesktopScreen::ToDisplay(moved));
  EXPECT_EQ(Texts{"displayBoundsChanged [" + Quoted(moved_json) + ",1]"},
            TakeEventsOf(screen_));

  ASSERT_TRUE(desktop->RemoveDisplay(id));
  EXPECT_EQ(Texts{"displayRemoved [" + Quoted(moved_json) + "]"},
            TakeEventsOf(screen_));

  EXPECT_EQ("[true]", CallWithScreen("RemoveScreenChangeCallback"));
  EXPECT_EQ("[false]", CallWithScreen("RemoveScreenChangeCallback"));
  desktop->AddDisplay(added);
  EXPECT_EQ(Texts(), TakeEventsOf(screen_));
}

TEST_F(ScreenTest, IdsThatNameNoScreenOfThePage) {
  LogCapture log;
  const int window = BindWindow(shell_);
  Shell* other = NewWindow();
  const int foreign = NewScreen(other);
  for (int id : {window, foreign, 9999}) {
    const std::string args = "[" + std::to_string(id) + "]";
    EXPECT_EQ("[false]", Call("AddScreenChangeCallback", args));
    EXPECT_EQ("[false]", Call("RemoveScreenChangeCallback", args));
    EXPECT_EQ("[false]", Call("ChooseDesktopMedia",
                              "[" + std::to_string(id) + ", [\"screen\"]]"));
  }
  EXPECT_EQ("[false]", Call("AddScreenChangeCallback", "[\"1\"]"));
  EXPECT_EQ("[]", Call("NoSuchMethod"));
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
  EXPECT_TRUE(log.Contains("not a Screen"));
}

TEST_F(ScreenTest, ChooserWithoutSourceTypesStaysPendingUntilCancelled) {
  LogCapture log;
  EXPECT_EQ("[false]", CallWithScreen("ChooseDesktopMedia", "[\"tab\"]"));
  EXPECT_TRUE(log.Contains("At least one source type must be specified."));
  EXPECT_EQ("[false]", CallWithScreen("ChooseDesktopMedia", "[\"screen\"]"));
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
  EXPECT_EQ("[true]", CallWithScreen("CancelChooseDesktopMedia"));
  EXPECT_EQ(Texts(), TakeEventsOf(screen_));
  EXPECT_EQ("[false]", CallWithScreen("CancelChooseDesktopMedia"));
}

TEST_F(ScreenTest, PickerAnswers) {
  ui::Desktop* desktop = ui::Desktop::Get();
  const int window_id = DesktopWindowOf(shell_)->id();
  const struct {
    const char* sources;
    // Null: the dialog closes unanswered.
    const char* answer;
    const char* expected;
  } cases[] = {
      {"[\"screen\"]", R"({"source": "screen:1"})", "screen:1"},
      {"[\"window\", \"tab\"]",
       nullptr,  // Filled with the page's window below.
       nullptr},
      // Not offered: a window while only screens are listed.
      {"[\"screen\"]", R"({"source": "window:1"})", ""},
      {"[\"screen\"]", R"({"source": "screen:77"})", ""},
      {"[\"screen\", \"window\"]", R"({})", ""},
      {"[\"screen\"]", nullptr, ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    DialogRecorder dialogs;
    ASSERT_EQ("[true]", CallWithScreen("ChooseDesktopMedia", cases[i].sources));
    ASSERT_EQ(1u, dialogs.opened.size());
    const base::DictionaryValue& opened = *dialogs.opened[0];
    std::string kind;
    int owner = 0;
    opened.GetString("kind", &kind);
    opened.GetInteger("window", &owner);
    EXPECT_EQ("desktop_media", kind);
    EXPECT_EQ(window_id, owner);
    int dialog = 0;
    ASSERT_TRUE(opened.GetInteger("dialog", &dialog));
    // Only one request at a time.
    EXPECT_EQ("[false]", CallWithScreen("ChooseDesktopMedia", "[\"screen\"]"));

    std::string expected;
    if (i == 1) {
      const base::ListValue* sources = nullptr;
      ASSERT_TRUE(opened.GetList("sources", &sources));
      ASSERT_EQ(1u, sources->GetSize());  // The window, no screens.
      const base::DictionaryValue* source = nullptr;
      ASSERT_TRUE(sources->GetDictionary(0, &source));
      source->GetString("id", &expected);
      EXPECT_EQ("window:" + std::to_string(window_id), expected);
      base::DictionaryValue answer;
      answer.SetString("source", expected);
      EXPECT_TRUE(desktop->AnswerDialog(dialog, answer));
    } else if (cases[i].answer) {
      expected = cases[i].expected;
      EXPECT_TRUE(desktop->AnswerDialog(
          dialog, *base::JSONReader::Read(cases[i].answer)));
    } else {
      desktop->CloseDialog(dialog);
    }
    EXPECT_EQ(Texts{"chooseDesktopMedia [" + Quoted(expected) + "]"},
              TakeEventsOf(screen_));
    EXPECT_EQ("[false]", CallWithScreen("CancelChooseDesktopMedia"));
  }
}

TEST_F(ScreenTest, CancellingAShownPickerAnswersEmpty) {
  ASSERT_EQ("[true]", CallWithScreen("ChooseDesktopMedia", "[\"screen\"]"));
  ASSERT_EQ(1u, ui::Desktop::Get()->open_dialog_ids().size());
  EXPECT_EQ("[true]", CallWithScreen("CancelChooseDesktopMedia"));
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
  EXPECT_EQ(Texts{"chooseDesktopMedia [\"\"]"}, TakeEventsOf(screen_));
}

TEST_F(ScreenTest, AGoneScreenTakesItsRequestAlong) {
  ASSERT_EQ("[true]", CallWithScreen("ChooseDesktopMedia", "[\"window\"]"));
  Deliver(shell_, QvViewHostMsg_DeallocateObject(RoutingOf(shell_), screen_));
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
  EXPECT_EQ(Texts(), TakeEventsOf(screen_));
  // Others may ask again.
  const int again = NewScreen(shell_);
  EXPECT_EQ("[true]", Call("ChooseDesktopMedia",
                           "[" + std::to_string(again) + ", [\"screen\"]]"));

  // A page that goes while its picker shows: the picker closes with the
  // window and the request is over.
  delete shell_;
  shell_ = NewWindow();
  EXPECT_TRUE(ui::Desktop::Get()->open_dialog_ids().empty());
  screen_ = NewScreen(shell_);
  EXPECT_EQ("[true]", CallWithScreen("ChooseDesktopMedia", "[\"screen\"]"));
}

}  // namespace
}  // namespace test
}  // namespace qvapi
