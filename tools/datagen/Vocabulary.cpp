#include "Vocabulary.h"

namespace {

QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('|'));
}

} // namespace

const QList<CategorySpec>& Categories()
{
    static const QList<CategorySpec> list{
        {QStringLiteral("Dinner Reservation"), 40, 0, false,
         words("Restaurant|Party Size|Time|Confirmation|Seating|Special Requests|Occasion")},
        {QStringLiteral("Lunch Reservation"), 14, 0, false, words("Restaurant|Party Size|Time|Confirmation|Seating")},
        {QStringLiteral("Breakfast Reservation"), 5, 0, false, words("Restaurant|Party Size|Time|Confirmation")},
        {QStringLiteral("Chef's Table"), 3, 2, false, words("Party Size|Time|Menu|Allergies|Wine Pairing|Deposit")},
        {QStringLiteral("Spa Appointment"), 18, 24, false,
         words("Treatment|Therapist|Time|Duration|Gender Preference|Confirmation")},
        {QStringLiteral("Salon"), 6, 12, false, words("Service|Stylist|Time|Duration")},
        {QStringLiteral("Golf Tee Time"), 8, 16, false, words("Course|Players|Time|Cart|Club Rental|Confirmation")},
        {QStringLiteral("Tennis Court"), 3, 10, false, words("Court|Players|Time|Racquets")},
        {QStringLiteral("Limousine"), 12, 0, false,
         words("Pick Up Location|Drop Off Location|Pick Up Time|Vehicle|Passengers|Flight Number|Driver|Confirmation")},
        {QStringLiteral("Airport Transfer"), 15, 0, false,
         words("Airport|Flight Number|Pick Up Time|Vehicle|Passengers|Luggage|Confirmation")},
        {QStringLiteral("Car Rental"), 4, 0, false, words("Company|Car Class|Pick Up Date|Return Date|Confirmation")},
        {QStringLiteral("Taxi"), 10, 0, false, words("Destination|Pick Up Time|Passengers")},
        {QStringLiteral("Theatre Tickets"), 7, 0, false,
         words("Show|Theatre|Date of Show|Tickets|Section|Confirmation")},
        {QStringLiteral("Concert Tickets"), 4, 0, false, words("Artist|Venue|Tickets|Section|Confirmation")},
        {QStringLiteral("Sports Tickets"), 4, 0, false, words("Event|Venue|Tickets|Section")},
        {QStringLiteral("Museum Tour"), 3, 20, false, words("Museum|Tour|Time|Guests|Guide Language")},
        {QStringLiteral("City Tour"), 5, 30, false, words("Tour|Pick Up Time|Guests|Guide Language|Confirmation")},
        {QStringLiteral("Boat Charter"), 2, 3, false, words("Vessel|Departure Time|Duration|Guests|Catering")},
        {QStringLiteral("Flower Delivery"), 4, 0, false, words("Florist|Arrangement|Deliver To|Card Message|Price")},
        {QStringLiteral("Gift Basket"), 3, 0, false, words("Contents|Deliver To|Card Message|Price")},
        {QStringLiteral("Cake Order"), 2, 0, false, words("Bakery|Flavour|Size|Inscription|Pick Up Time")},
        {QStringLiteral("Babysitting"), 3, 6, true, words("Agency|Sitter|Children|Ages|Time|Duration")},
        {QStringLiteral("Pet Care"), 2, 0, false, words("Pet|Service|Time|Provider")},
        {QStringLiteral("Package Shipping"), 6, 0, false, words("Carrier|Tracking Number|Destination|Weight|Service")},
        {QStringLiteral("Package Arrival"), 8, 0, false, words("Carrier|Tracking Number|Sender|Stored At")},
        {QStringLiteral("Dry Cleaning"), 4, 0, false, words("Items|Ready By|Charge")},
        {QStringLiteral("Shopping Request"), 3, 0, false, words("Store|Items|Budget|Deliver By")},
        {QStringLiteral("Medical Referral"), 2, 0, true, words("Doctor|Specialty|Time|Address")},
        {QStringLiteral("Business Services"), 3, 0, false, words("Service|Pages|Deliver To")},
        {QStringLiteral("Wake Up Call"), 6, 0, false, words("Time|Second Call")},
        {QStringLiteral("Directions"), 5, 0, false, QStringList()},
        {QStringLiteral("Guest Complaint"), 4, 0, true, QStringList()},
        {QStringLiteral("Guest Feedback"), 3, 0, false, QStringList()},
        {QStringLiteral("Lost Item Inquiry"), 3, 0, false, QStringList()},
        {QStringLiteral("Maintenance Request"), 5, 0, true, QStringList()},
        {QStringLiteral("Housekeeping Request"), 6, 0, false, QStringList()},
        {QStringLiteral("VIP Amenity"), 3, 0, true, words("Amenity|Deliver By|Room Setup|Card Message")},
        {QStringLiteral("Special Occasion"), 2, 0, false, words("Occasion|Arrangement|Time|Budget")},
        {QStringLiteral("General Inquiry"), 9, 0, false, QStringList()},
        {QStringLiteral("Shift Note"), 6, 0, true, QStringList()},
    };
    return list;
}

const QList<Concierge>& Concierges()
{
    static const QList<Concierge> list{
        {QStringLiteral("Anna Kowalski"), QStringLiteral("AK")},
        {QStringLiteral("Ben Okafor"), QStringLiteral("BO")},
        {QStringLiteral("Carla Mendes"), QStringLiteral("CM")},
        {QStringLiteral("Dev Patel"), QStringLiteral("DP")},
        {QStringLiteral("Erin O'Shea"), QStringLiteral("EO")},
        {QStringLiteral("Farid Haddad"), QStringLiteral("FH")},
        {QStringLiteral("Grace Lin"), QStringLiteral("GL")},
        {QStringLiteral("Hugo Brandt"), QStringLiteral("HB")},
        {QStringLiteral("Iris Novak"), QStringLiteral("IN")},
        {QStringLiteral("Jamal Reed"), QStringLiteral("JR")},
        {QStringLiteral("Kenji Sato"), QStringLiteral("KS")},
        {QStringLiteral("Lucia Ferraro"), QStringLiteral("LF")},
        {QStringLiteral("Marc D'Amour"), QStringLiteral("MD")},
        {QStringLiteral("Nadia Petrova"), QStringLiteral("NP")},
        {QStringLiteral("Owen Price"), QStringLiteral("OP")},
        {QStringLiteral("Priya Nair"), QStringLiteral("PN")},
        {QStringLiteral("Quinn Walsh"), QStringLiteral("QW")},
        {QStringLiteral("Rosa Jiménez"), QStringLiteral("RJ")},
        {QStringLiteral("Sam Whitaker"), QStringLiteral("SW")},
        {QStringLiteral("Tomás Ruiz"), QStringLiteral("TR")},
    };
    return list;
}

const QStringList& FirstNames()
{
    static const QStringList list = words(
        "James|Mary|Robert|Patricia|John|Jennifer|Michael|Linda|David|Elizabeth|William|Barbara|Richard|Susan|Joseph|"
        "Jessica|Thomas|Sarah|Charles|Karen|Daniel|Nancy|Matthew|Lisa|Anthony|Betty|Mark|Margaret|Paul|Sandra|Steven|"
        "Ashley|Andrew|Emily|Kenneth|Donna|Joshua|Michelle|Kevin|Carol|Brian|Amanda|George|Melissa|Timothy|Deborah|"
        "D'Arcy|Siobhán|François|Zoë|Hiroshi|Mei|Olumide|Ingrid|Rafael|Léa|Mateo|Aisha|Lars|Chloé|Giovanni|Yuki");
    return list;
}

const QStringList& LastNames()
{
    static const QStringList list = words(
        "Smith|Johnson|Williams|Brown|Jones|Garcia|Miller|Davis|Rodriguez|Martinez|Hernandez|Lopez|Gonzalez|Wilson|"
        "Anderson|Thomas|Taylor|Moore|Jackson|Martin|Lee|Perez|Thompson|White|Harris|Sanchez|Clark|Ramirez|Lewis|"
        "Robinson|Walker|Young|Allen|King|Wright|Scott|Torres|Nguyen|Hill|Flores|Green|Adams|Nelson|Baker|Hall|Rivera|"
        "O'Brien|O'Neil|D'Angelo|O'Connor|L'Estrange|D'Souza|McAllister|Van der Berg|De la Cruz|Müller|Søndergaard|"
        "Nakamura|Okonkwo|Rossi|Dubois|Kowalczyk|Johansson|Papadopoulos|Haddad|Cohen|Schmidt|Fitzgerald|Yamamoto");
    return list;
}

const QStringList& NotifiedTexts()
{
    static const QStringList list = words(
        "Guest in person|Phoned room|Left voicemail|Guest's mobile|E-mail sent|Note under door|Text message|"
        "Front desk to advise|Spoke with guest's assistant|Confirmation slip at the desk|Called back twice, no answer");
    return list;
}

QString PanelValue(const QString& label, Random& random)
{
    static const QList<QPair<QString, QStringList>> values{
        {QStringLiteral("Restaurant"),
         words("Le Bernardin|Osteria Mozza|Nobu|The Grill Room|Café de l'Opéra|Gramercy Tavern|Lucia's Trattoria|"
               "The Oyster Bar|Blue Hill|Chez Panisse|Daniel|Sushi Nakazawa|The Harbour Room")},
        {QStringLiteral("Seating"), words("Window|Patio|Booth|Bar|Private room|Chef's counter|Any")},
        {QStringLiteral("Occasion"), words("Birthday|Anniversary|Honeymoon|Business dinner|Proposal|Graduation")},
        {QStringLiteral("Special Requests"),
         words("Nut allergy|Gluten free|High chair|Quiet table|Wheelchair access|Vegan menu|Champagne on arrival")},
        {QStringLiteral("Treatment"),
         words("Swedish massage|Deep tissue massage|Hot stone|Facial|Manicure|Pedicure|Body wrap|Couple's massage")},
        {QStringLiteral("Vehicle"), words("Sedan|SUV|Stretch limousine|Van|Sprinter|Town car")},
        {QStringLiteral("Airport"), words("JFK|LGA|EWR|LAX|SFO|ORD|MIA|BOS|YYZ|LHR")},
        {QStringLiteral("Show"),
         words("Hamilton|The Lion King|Wicked|Chicago|The Phantom of the Opera|Les Misérables|Moulin Rouge!")},
        {QStringLiteral("Carrier"), words("FedEx|UPS|DHL|USPS|Courier")},
        {QStringLiteral("Guide Language"), words("English|French|German|Spanish|Italian|Japanese|Mandarin")},
    };
    for (const auto& entry : values) {
        if (label == entry.first)
            return random.pick(entry.second);
    }
    if (label.contains(QStringLiteral("Time")))
        return QStringLiteral("%1:%2")
            .arg(random.between(6, 23), 2, 10, QLatin1Char('0'))
            .arg(random.between(0, 3) * 15, 2, 10, QLatin1Char('0'));
    if (label.contains(QStringLiteral("Size")) || label.contains(QStringLiteral("Players")) ||
        label.contains(QStringLiteral("Passengers")) || label.contains(QStringLiteral("Guests")) ||
        label.contains(QStringLiteral("Tickets")) || label.contains(QStringLiteral("Children")))
        return QString::number(random.between(1, 12));
    if (label.contains(QStringLiteral("Confirmation")) || label.contains(QStringLiteral("Tracking")))
        return QStringLiteral("%1%2")
            .arg(QChar(char16_t(u'A' + random.between(0, 25))))
            .arg(random.between(100000, 9999999));
    if (label.contains(QStringLiteral("Flight")))
        return QStringLiteral("%1%2 %3")
            .arg(QChar(char16_t(u'A' + random.between(0, 25))))
            .arg(QChar(char16_t(u'A' + random.between(0, 25))))
            .arg(random.between(10, 2999));
    if (label.contains(QStringLiteral("Price")) || label.contains(QStringLiteral("Budget")) ||
        label.contains(QStringLiteral("Deposit")) || label.contains(QStringLiteral("Charge")))
        return QStringLiteral("$%1.00").arg(random.between(20, 900));
    if (label.contains(QStringLiteral("Date")))
        return QStringLiteral("%1/%2").arg(random.between(1, 12)).arg(random.between(1, 28));
    if (label.contains(QStringLiteral("Duration")))
        return QStringLiteral("%1 minutes").arg(random.between(2, 8) * 15);
    if (label.contains(QStringLiteral("Message")))
        return random.pick(
            words("Happy birthday!|Welcome back|With love from all of us|Congratulations on your big day|"
                  "Thank you for staying with us"));
    if (label.contains(QStringLiteral("Deliver To")) || label.contains(QStringLiteral("Location")) ||
        label.contains(QStringLiteral("Destination")) || label.contains(QStringLiteral("Address"))) {
        const QString place =
            random.pick(words("Room|Lobby|Front entrance|Main Street 120|Harbour Pier 4|Convention Center Hall B"));
        return place == QLatin1String("Room") ? place + QLatin1Char(' ') + QString::number(random.between(101, 1850))
                                              : place;
    }
    return random.pick(words("Yes|No|Standard|Deluxe|As discussed|See notes|Guest's choice|Pending confirmation|"
                             "Morning|Afternoon|Evening"));
}

QString NoteText(Random& random, bool isLong)
{
    static const QStringList sentences = words(
        "Guest requested a table by the window.|Called the restaurant and confirmed the booking.|"
        "Guest's assistant will confirm by noon.|Left a message with the vendor; awaiting call back.|"
        "Driver will wait in the lobby with a name sign.|Guest asked for directions to the museum.|"
        "Rebooked for the following evening at the guest's request.|Vendor's deposit policy explained to the guest.|"
        "Confirmation number given to the guest in person.|Guest prefers a quiet corner, no stairs.|"
        "Please follow up tomorrow morning before 10:00.|Price quoted: $180 plus gratuity.|"
        "Guest is celebrating an anniversary; flowers on the table.|Spoke with Marie at the front desk.|"
        "The guest can't eat shellfish — the kitchen has been told.|Shuttle leaves from the north entrance.|"
        "Guest will pay the vendor directly.|Sent the itinerary to the guest's e-mail.|"
        "Waitlisted; we'll call if a table opens up.|Guest sent a thank-you note 👍|"
        "Tickets held at the box office under the guest's name.|Changed pick-up time to 6:45 am.");
    const int count = isLong ? int(random.between(6, 18)) : int(random.between(1, 2));
    QStringList chosen;
    for (int i = 0; i < count; ++i)
        chosen << random.pick(sentences);
    return chosen.join(QLatin1Char(' '));
}
