// Change notification: a control's value written through its property, the setter storing it and
// announcing the change to four registered property-changed listeners, beside the floor of the
// same work: storing the value and calling four listeners straight from a vector.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "Property.h"
#include "QNPropertyChangedListener.h"
#include "QNPropertyChangedListenerAccu.h"

using namespace qnbench;

namespace
{
// Times property writes that fan out to listeners and checks the fan-out by arithmetic. Both sides
// call the same four CCountingListener objects: the library side reaches them through
// CBenchControl's property, setter and NotifyPropertyChanged, the other through a vector of plain
// pointers. The listeners' sums are never reset, so each run records how far they grew, and the
// check compares that growth with the expected total.
constexpr int kChangesPerOperation = 1000;
constexpr int kListeners = 4;

class CCountingListener : public CQNPropertyChangedListener
{
  public:
    // Adds the id instead of counting calls, so a missed call and a wrong id both change the sum.
    void OnPropertyChanged(CQN_Sender*, int propertyId) override { m_sum += unsigned(propertyId); }
    unsigned long long m_sum = 0;
};

// The shape of every control: the property writes through a virtual setter that stores, then
// notifies.
class CBenchControl : public CQNPropertyChangedListenerAccu
{
  public:
    // Value is bound to the address of m_pSelf, which the body then points at this object. A
    // memberwise copy would carry a pointer to the source object, hence the deleted copy
    // operations.
    CBenchControl() : Value(&m_pSelf, &CBenchControl::getValue, &CBenchControl::setValue) { m_pSelf = this; }
    CBenchControl(const CBenchControl&) = delete;
    CBenchControl& operator=(const CBenchControl&) = delete;

    virtual long getValue() { return m_value; }
    // Stores first, so a listener that reads the value back sees the new one. It notifies even
    // when the value is unchanged, which the check depends on: the first write of the first run
    // stores 0 over 0.
    virtual void setValue(long value)
    {
        m_value = value;
        // Lives on the stack for this one notification, so a listener must not keep the pointer.
        CQN_Sender sender(this, 1001);
        static_cast<void>(NotifyPropertyChanged(&sender, 20));
    }

  private:
    CBenchControl* m_pSelf = nullptr;
    long m_value = 0;

  public:
    conceptual::Property<CBenchControl, long> Value;
};

struct SNotifyInput
{
    CBenchControl control;
    CCountingListener listeners[kListeners];
    std::vector<CQNPropertyChangedListener*> direct;
    long value = 0;
};

// Returns the sum of the ids received, not a number of calls: 4,000 calls with id 20 give 80,000.
unsigned long long Calls(const SNotifyInput& input)
{
    unsigned long long sum = 0;
    for (const CCountingListener& listener : input.listeners)
        sum += listener.m_sum;
    return sum;
}

void AddNotifyRows(CBenchRunner& runner)
{
    auto input = std::make_shared<SNotifyInput>();
    for (CCountingListener& listener : input->listeners)
    {
        input->control.registerListener(&listener, 0);
        input->direct.push_back(&listener);
    }
    auto counts = std::make_shared<std::vector<unsigned long long>>(2, 0);
    char name[96];
    std::snprintf(name, sizeof(name), "Notify one property change to %d listeners", kListeners);
    // One run makes 1,000 changes, so a run of 1 ms reads as 1,000 ns per change, each change
    // covering all four listeners.
    runner.Row(name, Latency("ns/change", 1e9 / kChangesPerOperation))
        .Library("conceptual::Property + NotifyPropertyChanged",
                 [input, counts] {
                     const unsigned long long before = Calls(*input);
                     for (int i = 0; i < kChangesPerOperation; ++i)
                         input->control.Value = i;
                     (*counts)[0] = Calls(*input) - before;
                 })
        .Alternative("store + four virtual calls from a vector",
                     [input, counts] {
                         const unsigned long long before = Calls(*input);
                         for (int i = 0; i < kChangesPerOperation; ++i)
                         {
                             input->value = i;
                             // Built anew for each change, as the setter does, so both sides bear
                             // that cost.
                             CQN_Sender sender(input.get(), 1001);
                             for (CQNPropertyChangedListener* listener : input->direct)
                                 listener->OnPropertyChanged(&sender, 20);
                         }
                         (*counts)[1] = Calls(*input) - before;
                     })
        .Check([counts](std::string&) -> std::string {
            // 20 x 4 x 1,000 = 80,000 per run; the message divides by the id again to report
            // calls.
            const unsigned long long expected = 20ull * kListeners * kChangesPerOperation;
            if ((*counts)[0] != expected || (*counts)[1] != expected)
                return "listeners were called " + std::to_string((*counts)[0] / 20) + " and " +
                       std::to_string((*counts)[1] / 20) + " times instead of " + std::to_string(expected / 20);
            return "";
        });
    Consume(Calls(*input));
}
} // namespace

QN_BENCH_GROUP(60, "notify", AddNotifyRows);
