// Properties read and write through their owner's accessors, and tell their listeners when they go.
#include <windows.h>

#include "Property.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QNPropertyChangedListenerAccu.h"
#include "SmartPointer.h"

namespace
{
// An owner in the shape of the controls: virtual accessors, a setter that clamps, stores and announces,
// and its properties bound to its self-pointer, which it sets as the last step of construction.
class Dial : public CQNPropertyChangedListenerAccu
{
  public:
    enum
    {
        ValueId = 20
    };

    Dial()
        : Value(&m_pSelf, &Dial::getValue, &Dial::setValue), Steps(&m_pSelf, &Dial::getSteps),
          Caption(&m_pSelf, &Dial::getCaption, &Dial::setCaption)
    {
        Value = 17; // before binding: ignored
        m_pSelf = this;
    }

    // Copies bind their properties to themselves.
    Dial(const Dial& other)
        : CQNPropertyChangedListenerAccu(other), Value(other.Value, &m_pSelf), Steps(other.Steps, &m_pSelf),
          Caption(other.Caption, &m_pSelf), m_value(other.m_value), m_caption(other.m_caption)
    {
        m_pSelf = this;
    }

    virtual int getValue() const { return m_value; }
    virtual void setValue(int value)
    {
        value = value < 0 ? 0 : value > 10 ? 10 : value;
        if (value == m_value)
            return;
        m_value = value;
        CQN_Sender sender(this, 0);
        static_cast<void>(NotifyPropertyChanged(&sender, ValueId));
    }
    virtual unsigned getSteps() { return 11; }
    // A setter and getter of other shapes than (T) and T().
    virtual void setCaption(const std::string& caption) { m_caption = caption; }
    virtual const std::string& getCaption() const { return m_caption; }

    conceptual::Property<Dial, int, 3> Value;
    conceptual::Property<Dial, unsigned, 1> Steps;
    conceptual::Property<Dial, std::string, 3> Caption;
    Dial* m_pSelf = nullptr;

    int m_value = 0;
    std::string m_caption;
    int m_writes = 0;
};

// A derived owner whose overrides the inherited properties reach.
class CoarseDial : public Dial
{
  public:
    int getValue() const override { return Dial::getValue() * 100; }
    void setValue(int value) override { Dial::setValue(value / 100); }
};

class ChangeLog : public CQNPropertyChangedListener
{
  public:
    void OnPropertyChanged(CQN_Sender* sender, int id) override
    {
        senders.push_back(sender->m_pSender);
        ids.push_back(id);
    }
    std::vector<void*> senders;
    std::vector<int> ids;
};

class GoneListener : public IPropertyListener
{
  public:
    GoneListener(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    void OnPropertyDestroyed() override
    {
        m_log.push_back(m_name);
        if (m_then)
            m_then();
    }
    std::function<void()> m_then;

  private:
    std::vector<std::string>& m_log;
    const char* m_name;
};
} // namespace

TEST(Property, ReadsAndWritesThroughOwnerAndAnnouncesChanges)
{
    Dial dial;
    EXPECT_EQ(dial.m_value, 0) << "a write before the owner is bound is ignored";

    ChangeLog drawer;
    dial.registerListener(&drawer, 0);
    EXPECT_EQ(dial.Value = 5, 5);
    EXPECT_EQ(dial.m_value, 5);
    EXPECT_EQ(dial.Value.Get(), 5);
    // The owner clamps: the write answers what was written, the read what the owner holds.
    EXPECT_EQ(dial.Value = 50, 50);
    EXPECT_EQ(dial.Value.Get(), 10);
    dial.Value = 10; // no change, no announcement
    EXPECT_EQ(drawer.ids, (std::vector<int>{Dial::ValueId, Dial::ValueId}));
    EXPECT_EQ(drawer.senders, (std::vector<void*>{&dial, &dial}));

    // Read-only: the write is ignored and still answers the value.
    EXPECT_EQ(dial.Steps = 3u, 3u);
    EXPECT_EQ(dial.Steps.Get(), 11u);

    dial.Caption = std::string("gain");
    EXPECT_EQ(dial.Caption.Get(), "gain");

    // Overrides in a derived owner are what the properties reach.
    CoarseDial coarse;
    coarse.Value = 700;
    EXPECT_EQ(coarse.m_value, 7);
    EXPECT_EQ(coarse.Value.Get(), 700);
}

TEST(Property, UnboundPropertyIsInert)
{
    conceptual::Property<Dial, int, 3> loose;
    EXPECT_FALSE(loose.IsBound());
    EXPECT_EQ(loose = 4, 4);
    EXPECT_EQ(loose.Get(), 0);
}

TEST(Property, CopiedOwnerKeepsItsPropertiesToItself)
{
    Dial source;
    source.Value = 3;
    source.Caption = std::string("pan");
    Dial copy(source);
    copy.Value = 8;
    EXPECT_EQ(copy.Value.Get(), 8);
    EXPECT_EQ(source.Value.Get(), 3);
    EXPECT_EQ(copy.Caption.Get(), "pan");
}

TEST(Property, TellsListenersWhenDestroyed)
{
    std::vector<std::string> log;
    GoneListener first(log, "first"), second(log, "second"), third(log, "third");
    {
        Dial dial;
        dial.Value.RegisterListener(&first);
        dial.Value.RegisterListener(&second);
        dial.Value.RegisterListener(&first);
        dial.Caption.RegisterListener(&third);
        dial.Caption.UnregisterListener(&third);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    // A listener that removes another during the destruction walk: the other is not told.
    log.clear();
    auto* dial = new Dial;
    dial->Value.RegisterListener(&first);
    dial->Value.RegisterListener(&second);
    dial->Value.RegisterListener(&third);
    first.m_then = [&] { dial->Value.UnregisterListener(&second); };
    delete dial;
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

namespace
{
struct Picture
{
    explicit Picture(int& alive) : m_alive(alive) { ++m_alive; }
    ~Picture() { --m_alive; }
    int& m_alive;
};

class Skin
{
  public:
    Skin() : Image(&m_pSelf, &Skin::getImage, &Skin::setImage) { m_pSelf = this; }
    virtual ~Skin() = default;
    virtual SmartPointer<Picture> getImage() const { return m_image; }
    virtual void setImage(SmartPointer<Picture> image) { m_image = image; }

    conceptual::Property<Skin, SmartPointer<Picture>, 3> Image;
    Skin* m_pSelf = nullptr;
    SmartPointer<Picture> m_image;
};
} // namespace

TEST(Property, SharedPointerValuesAreCountedCopies)
{
    int alive = 0;
    {
        Skin skin;
        skin.Image = SmartPointer<Picture>(new Picture(alive));
        EXPECT_EQ(skin.m_image.GetRefCount(), 1);
        {
            SmartPointer<Picture> held = skin.Image.Get();
            EXPECT_EQ(held.GetRefCount(), 2);
        }
        EXPECT_EQ(skin.m_image.GetRefCount(), 1);
        skin.Image = SmartPointer<Picture>();
        EXPECT_EQ(alive, 0);
        skin.Image = SmartPointer<Picture>(new Picture(alive));
    }
    EXPECT_EQ(alive, 0);
}
